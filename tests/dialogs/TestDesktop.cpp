// Every window of a test program opens on a desktop of its own: no other program's window
// takes the activation (and with it the mouse capture) from its dialogs, and Wine draws
// captions and frames itself there and closes windows without waiting for a window manager.
// Wine gives a desktop the size its desktop settings name for it.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr const char* DESKTOP_SIZES = "Software\\Wine\\Explorer\\Desktops";
constexpr const char* DESKTOP_SIZE = "1280x1024";

class TestDesktop : public testing::Environment {
public:
    void SetUp() override {
        name = std::string(TARNEL_TEST_DESKTOP) + "-" + std::to_string(GetCurrentProcessId());
        HKEY sizes = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, DESKTOP_SIZES, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &sizes, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(sizes, name.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(DESKTOP_SIZE),
                           std::strlen(DESKTOP_SIZE) + 1);
            RegCloseKey(sizes);
        }
        HDESK desktop = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        ASSERT_NE(desktop, nullptr);
        ASSERT_TRUE(SetThreadDesktop(desktop));
    }

    // The size is read when the desktop is made; the setting need not outlive the program.
    void TearDown() override {
        HKEY sizes = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, DESKTOP_SIZES, 0, KEY_SET_VALUE, &sizes) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(sizes, name.c_str());
            RegCloseKey(sizes);
        }
    }

private:
    std::string name;
};

const testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new TestDesktop);

} // namespace
