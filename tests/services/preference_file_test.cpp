// The audio preference file: its bytes, the strict reader, what a damaged, foreign, unreadable
// or unwritable file does, the switch and its events.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/data_folder.hpp"
#include "services/PlayerDataModel.hpp"
#include "services/PlayerPreferenceController.hpp"
#include "services/PlayerPreferenceEventManager.hpp"
#include "services_fixture.hpp"
#include "state/g.hpp"

namespace servicestest {
namespace {

namespace fs = std::filesystem;
using Common::PlayerPreferenceController;
using Common::PlayerPreferenceEventManager;

// The record written out by hand, field by field.
std::string expectedFile(bool audio, std::string_view library) {
    std::string b;
    // Takes ints because a value such as 0xFF would be a narrowing error in a list of char.
    auto bytes = [&b](std::initializer_list<int> v) {
        for (int c : v) b += static_cast<char>(c);
    };
    // Seventeen bytes: the record type, then four little-endian 32-bit numbers. The header id
    // starts at byte 5 and the major version at byte 9; the damage test relies on both offsets.
    bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});  // header
    bytes({0x0C, 2, 0, 0, 0});                                                // library 2
    // The length is stored seven bits to a byte, lowest first, with the high bit meaning that
    // another byte follows. A length of 300 becomes 0xAC 0x02: 300 & 0x7F is 0x2C, plus 0x80, and
    // 300 >> 7 is 2. Two bytes reach up to 16383.
    if (library.size() >= 0x80)
        bytes({static_cast<int>((library.size() & 0x7F) | 0x80), static_cast<int>(library.size() >> 7)});
    else
        bytes({static_cast<int>(library.size())});
    b += library;
    // The 15 is the length of "PlayerDataModel"; below, the 1 counts the members and the 14 is the
    // length of "isAudioEnabled".
    bytes({0x05, 1, 0, 0, 0, 15});
    b += "PlayerDataModel";
    bytes({1, 0, 0, 0, 14});
    b += "isAudioEnabled";
    // The first two bytes give the member's type, the next four refer back to library 2, then come
    // the value and the end record. The value is therefore always the last byte but one.
    bytes({0x00, 0x01, 2, 0, 0, 0, audio ? 1 : 0, 0x0B});
    return b;
}

class PreferenceFileTest : public ServicesTest {
protected:
    fs::path file() const { return data.path() / "PlayerPreferenceController.dat"; }
    // Reads in binary mode so that no byte is translated. A file that cannot be opened gives an
    // empty string.
    std::string onDisk() const {
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file; the unnamed stream is closed by the end of the statement, so a
    // controller made next sees the bytes.
    void put(const std::string& bytes) { std::ofstream(file(), std::ios::binary) << bytes; }
    // Adds the component to an inactive object so that clearFile is set before its start-up code
    // reads it. Switching the object on loads the file, so the result is there on return, without
    // a tick.
    PlayerPreferenceController* make(bool clearFile = false) {
        engine::GameObject* o = object("prefs");
        o->setActive(false);
        auto* c = o->addComponent<PlayerPreferenceController>();
        c->clearFile = clearFile;
        o->setActive(true);
        return c;
    }
};

TEST_F(PreferenceFileTest, File_FirstStartWritesTheRecordByteForByte) {
    PlayerPreferenceController* c = make();
    EXPECT_TRUE(c->playerData.isAudioEnabled);
    // Compared with bytes built by hand, so a writer and a reader that share the same mistake
    // would still be caught.
    EXPECT_EQ(onDisk(), expectedFile(true, playerDataFile::kLibraryName));
    // 17 header bytes, 5 for the library record, 1 length byte, then 6 + 15 + 5 + 14 + 8 for the
    // class, its member and the end: 71. One length byte means that the library name is shorter
    // than 128.
    EXPECT_EQ(onDisk().size(), 71 + playerDataFile::kLibraryName.size());
    for (const char* line : {"dataFile = PlayerPreferenceController.dat",
                             "PlayerPreferenceController.dat save complete",
                             "PlayerPreferenceController.dat load complete",
                             "playerData.isAudioEnabled = True"})
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PreferenceFileTest, File_TheReaderTakesWhatItWritesAndAnyLibraryName) {
    // The names cover a single character, the real name, 300 characters for the two-byte length
    // prefix, and the longest length allowed.
    for (bool audio : {false, true})
        for (std::string lib : {std::string("A"), std::string(playerDataFile::kLibraryName),
                                std::string(300, 'L'), std::string(playerDataFile::kMaxLibraryName, 'x')}) {
            SCOPED_TRACE(std::to_string(audio) + " " + std::to_string(lib.size()));
            const std::string bytes = playerDataFile::write({audio}, lib);
            EXPECT_EQ(bytes, expectedFile(audio, lib));
            auto back = playerDataFile::read(bytes);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->isAudioEnabled, audio);
        }
}

TEST_F(PreferenceFileTest, File_AStoredSwitchIsLoaded) {
    // Stores false because the default is true: only a file that was really read can give false.
    // The library name differs from the game's own and must not matter.
    put(expectedFile(false, "Some.Other.Library, Version=2.0.0.0"));
    PlayerPreferenceController* c = make();
    EXPECT_FALSE(c->playerData.isAudioEnabled);
    EXPECT_TRUE(log.contains("playerData.isAudioEnabled = False"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PreferenceFileTest, File_DamagedFilesGiveTheDefaultsALogLineAndAFreshFile) {
    // Holds false, so audio being on after a load proves that the defaults replaced the stored
    // value.
    const std::string good = expectedFile(false, playerDataFile::kLibraryName);
    // Overwrites bytes in place and keeps the length, so the offsets of the other fields stay
    // valid.
    auto with = [&](size_t at, std::string_view bytes) {
        std::string b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    const size_t value = good.size() - 2;  // the isAudioEnabled byte
    struct Case {
        const char* name;
        std::string bytes;
        // A piece of text that the error line must contain, so that each case fails for its own
        // reason and not for another one.
        const char* why;
    };
    // Offset 9 is the major version, 22 the library length prefix, and 29 plus the library name's
    // length the first letter of the class name. Strings with a zero byte carry an explicit
    // length, or they would end at the zero. The prefix F0 07 means 112 + 7 * 128 = 1008, far more
    // than the file holds.
    const Case cases[] = {
        {"empty", "", "stream header record at byte 0: file ends early"},
        {"truncated in the header", good.substr(0, 7), "header id at byte 5: file ends early"},
        {"truncated before the end record", good.substr(0, good.size() - 1), "end record"},
        {"one byte too many", good + "x", "1 bytes after the end record"},
        {"a foreign stream", "<?xml version=\"1.0\"?><prefs/>", "stream header record"},
        {"major version 2", with(9, std::string("\x02", 1)), "major version"},
        {"a string member", with(value - 6, std::string("\x00\x12", 2)), "primitive type"},
        {"an int member", with(value - 6, std::string("\x00\x08", 2)), "primitive type"},
        {"another class", with(29 + playerDataFile::kLibraryName.size(), "Q"), "class name"},
        {"a boolean of 2", with(value, "\x02"), "isAudioEnabled"},
        {"an absurd library length",
         with(22, std::string("\xFF\xFF\xFF\xFF\x0F", 5)), "library name"},
        {"a length prefix that never ends", with(22, std::string(8, '\xFF')),
         "length prefix longer than 5 bytes"},
        {"a library name longer than the file", with(22, std::string("\xF0\x07", 2)),
         "library name"},
        {"an empty library name", with(22, std::string("\x00", 1)), "library name"},
        {"larger than any such file", std::string(playerDataFile::kMaxFileSize + 1, '\0'),
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.bytes);
        // Drops the lines of the previous case, so the single error counted below belongs to this
        // one.
        log.clear();
        PlayerPreferenceController* p = make();
        EXPECT_TRUE(p->playerData.isAudioEnabled);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("using the defaults and writing a fresh file"), std::string::npos)
            << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.why), std::string::npos) << log.errors[0];
        // The damaged file has already been replaced, so the next start would load without an
        // error.
        EXPECT_EQ(onDisk(), expectedFile(true, playerDataFile::kLibraryName));
        engine::destroy(&p->gameObject());
        // Lets the engine finish the destruction before the next case makes its own controller.
        tick();
    }
}

TEST_F(PreferenceFileTest, File_UnreadableAndUnwritableFilesAreReportedAndTheGameGoesOn) {
    // A folder where the file should be: it can be neither read nor replaced.
    fs::create_directories(file() / "inside");
    PlayerPreferenceController* c = make();
    EXPECT_TRUE(c->playerData.isAudioEnabled);
    EXPECT_TRUE(log.contains("not a readable file"));
    EXPECT_TRUE(log.contains("could not be saved; the game goes on without it"));
    // Reports the failure by its return value as well as in the log.
    EXPECT_FALSE(c->Save());
    c->SetIsAudioEnabled(false);  // no crash, the switch still works
    EXPECT_FALSE(c->GetIsAudioEnabled());
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(PreferenceFileTest, File_ClearFileWritesAFreshOneAtEveryStart) {
    // A valid file with the opposite of the default, to show that clearFile ignores it rather than
    // failing to read it. That is why no error is expected.
    put(expectedFile(false, "Old"));
    PlayerPreferenceController* c = make(true);
    EXPECT_TRUE(c->playerData.isAudioEnabled);
    EXPECT_EQ(onDisk(), expectedFile(true, playerDataFile::kLibraryName));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PreferenceFileTest, Switch_ReadingAgreesWithWhatWasSetAndTheEventsFire) {
    PlayerPreferenceController* c = make();
    int on = 0, off = 0;
    // The subscription is held by the returned connection, which is kept so that it can be cut
    // later.
    engine::Connection a = PlayerPreferenceEventManager::AudioEnabledDelegate([&] { ++on; });
    engine::Connection b = PlayerPreferenceEventManager::AudioDisabledDelegate([&] { ++off; });
    // g is shared beyond this test, so its mute flag is noted here and put back at the end.
    const bool wasMuted = g.mute;
    // Starts with false, a real change from the default. The two false steps and the one true step
    // give the counts off = 2 and on = 1.
    for (bool enabled : {false, true, false}) {
        SCOPED_TRACE(enabled);
        log.clear();
        c->SetIsAudioEnabled(enabled);
        EXPECT_EQ(c->GetIsAudioEnabled(), enabled);
        // Each switch is written out at once, without waiting for the quit.
        EXPECT_EQ(onDisk(), expectedFile(enabled, playerDataFile::kLibraryName));
        EXPECT_TRUE(log.contains(enabled ? "AudioEnabledDelegate" : "AudioDisabledDelegate"));
    }
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 2);
    a.disconnect();
    c->SetIsAudioEnabled(true);
    EXPECT_EQ(on, 1);  // unsubscribed
    // Nothing in the test made this object: the event manager is a singleton that came into being
    // on use.
    EXPECT_NE(core.engine->find("(singleton) Common.PlayerPreferenceEventManager"), nullptr);
    g.mute = wasMuted;
}

TEST_F(PreferenceFileTest, File_SavedAtQuit) {
    PlayerPreferenceController* c = make();
    c->playerData.isAudioEnabled = false;  // changed without a save
    core.engine->sendApplicationQuit();
    EXPECT_EQ(onDisk(), expectedFile(false, playerDataFile::kLibraryName));
    EXPECT_TRUE(log.contains("PlayerPreferenceController.dat saved at application quit"));
}

}  // namespace
}  // namespace servicestest
