#pragma once
// The one data asset of type T, loaded on first use from the resources at "SUBDIR/CLASSNAME"
// (.json or .txt), SUBDIR being what T's static string getter subDirectoryName() returns. T
// reads its file in readText. Failures throw std::runtime_error.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/scene/resources.hpp"
#include "utility/Abstract/WyvrelDataAsset.hpp"

namespace Wyvrel::WyvrelCommon::Abstract {

template <class T>
class SingletonWyvrelDataAsset : public WyvrelDataAsset {
public:
    static constexpr const char* MODULE_PROPERTY_NAME = "moduleName";
    static constexpr const char* SUB_DIR_PROPERTY_NAME = "subDirectoryName";

    /// T's class name, without namespaces.
    static std::string fileName();
    /// T::moduleName(); throws "CLASS needs to implement a static string getter for moduleName".
    static std::string module() {
        if constexpr (requires { std::string(T::moduleName()); })
            return std::string(T::moduleName());
        else
            throw std::runtime_error(fileName() + " needs to implement a static string getter for " +
                                     MODULE_PROPERTY_NAME);
    }
    /// T::subDirectoryName(); throws as module() does.
    static std::string subDir() {
        if constexpr (requires { std::string(T::subDirectoryName()); })
            return std::string(T::subDirectoryName());
        else
            throw std::runtime_error(fileName() + " needs to implement a static string getter for " +
                                     SUB_DIR_PROPERTY_NAME);
    }
    static std::string resourcePath() { return subDir() + "/" + fileName(); }
    /// Loaded once and kept; throws "No asset made for CLASS" when there is no file.
    static std::shared_ptr<T> instance();

    /// Forgets the loaded asset (tests).
    static void forget() { s_CachedInstance.reset(); }

private:
    static inline std::shared_ptr<T> s_CachedInstance;
};

template <class T>
std::string SingletonWyvrelDataAsset<T>::fileName() {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeid(T).name();
    std::free(raw);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
std::shared_ptr<T> SingletonWyvrelDataAsset<T>::instance() {
    if (!s_CachedInstance) {
        if (auto text = engine::Resources::loadText(resourcePath(), {".json", ".txt"})) {
            auto asset = std::make_shared<T>();
            asset->readText(*text);
            asset->OnEnable();
            s_CachedInstance = std::move(asset);
        }
    }
    if (!s_CachedInstance) throw std::runtime_error("No asset made for " + fileName());
    return s_CachedInstance;
}

}  // namespace Wyvrel::WyvrelCommon::Abstract
