#pragma once
// The audio preference record and its file "PlayerPreferenceController.dat", in the binary
// object-serialisation layout of a class library (integers little-endian, strings as a 7-bit
// length then UTF-8 bytes):
//
//   00 | root id 1 | header id -1 | major 1 | minor 0              stream header
//   0C | library id 2 | string: library name                      library
//   05 | object id 1 | "PlayerDataModel" | member count 1          class with members and types
//      | "isAudioEnabled" | 00 (primitive) | 01 (boolean) | library id 2
//   00 or 01                                                       isAudioEnabled
//   0B                                                             end of message
//
// The reader accepts exactly this layout, with any library name up to kMaxLibraryName bytes;
// nothing else is deserialised.
#include <optional>
#include <string>
#include <string_view>

struct PlayerDataModel {
    bool isAudioEnabled = false;
};

namespace playerDataFile {

/// The library name this build writes.
inline constexpr std::string_view kLibraryName =
    "HeadHopper.Services, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
/// Longest library name a file may carry.
inline constexpr size_t kMaxLibraryName = 1024;
/// Longest file the reader looks at; anything bigger is foreign.
inline constexpr size_t kMaxFileSize = 4096;

/// The file's bytes for the record.
std::string write(const PlayerDataModel& data, std::string_view libraryName = kLibraryName);
/// The record from the file's bytes; nullopt when they are not exactly the layout above, with
/// the first fault (and its byte offset) in `why` when given.
std::optional<PlayerDataModel> read(std::string_view bytes, std::string* why = nullptr);

}  // namespace playerDataFile
