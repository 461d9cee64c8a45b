#include "controls/KeyboardLayout.h"

#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <X11/XKBlib.h>

#include <memory>
#include <optional>

namespace {

// Where the session's layouts cannot be reached: nothing is read, nothing switched.
class NoKeyboardLayouts : public KeyboardLayouts {
public:
    QString activeLayoutName() override { return {}; }
    void switchToNext() override {}
};

// The XKB groups of the core keyboard of an X server, through a connection of its own.
class X11KeyboardLayouts : public KeyboardLayouts {
public:
    static std::unique_ptr<KeyboardLayouts> open() {
        DisplayHandle display(XOpenDisplay(nullptr));
        if (!display)
            return nullptr;
        int opcode = 0, event = 0, error = 0;
        int major = XkbMajorVersion, minor = XkbMinorVersion;
        if (!XkbQueryExtension(display.get(), &opcode, &event, &error, &major, &minor))
            return nullptr;
        return std::unique_ptr<KeyboardLayouts>(new X11KeyboardLayouts(std::move(display)));
    }

    QString activeLayoutName() override {
        const auto groups = readGroups();
        if (!groups || groups->active >= groups->layouts.size())
            return {};
        const QString layout = groups->layouts.at(groups->active);
        return layout.isEmpty() ? QString() : LayoutIdentifierOfXkbLayout(layout);
    }

    void switchToNext() override {
        const auto groups = readGroups();
        if (!groups)
            return;
        XkbLockGroup(m_display.get(), XkbUseCoreKbd, (groups->active + 1) % groups->count);
        XSync(m_display.get(), False);
    }

private:
    struct CloseDisplay {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };
    using DisplayHandle = std::unique_ptr<Display, CloseDisplay>;
    struct FreeKeyboard {
        void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
    };

    struct Groups {
        QStringList layouts; // by group, as the symbols name tells them
        int count = 0;
        int active = 0;
    };

    explicit X11KeyboardLayouts(DisplayHandle display) : m_display(std::move(display)) {}

    // Read anew each time: the user may change the keymap while the program runs.
    std::optional<Groups> readGroups() {
        Display* display = m_display.get();
        std::unique_ptr<XkbDescRec, FreeKeyboard> keyboard(XkbAllocKeyboard());
        if (!keyboard)
            return std::nullopt;
        keyboard->device_spec = XkbUseCoreKbd;
        XkbStateRec state{};
        if (XkbGetNames(display, XkbSymbolsNameMask, keyboard.get()) != Success ||
            XkbGetControls(display, XkbAllControlsMask, keyboard.get()) != Success ||
            XkbGetState(display, XkbUseCoreKbd, &state) != Success)
            return std::nullopt;
        if (!keyboard->names || !keyboard->ctrls || keyboard->ctrls->num_groups < 1)
            return std::nullopt;
        Groups groups;
        groups.count = keyboard->ctrls->num_groups;
        // Right after a keymap with fewer groups is loaded the server may still report a
        // group beyond them; the keyboard uses it wrapped into range.
        groups.active = state.group % groups.count;
        if (keyboard->names->symbols != None) {
            if (char* name = XGetAtomName(display, keyboard->names->symbols)) {
                groups.layouts = LayoutsOfXkbSymbols(QString::fromLatin1(name));
                XFree(name);
            }
        }
        return groups;
    }

    DisplayHandle m_display;
};

// Symbols files that a keymap's symbols name lists besides the layouts: the keyboard model's
// keys and the options.
const QSet<QString>& NonLayoutSymbols() {
    static const QSet<QString> names{"pc",        "inet",      "group",     "level2", "level3",   "level5",
                                     "ctrl",      "compose",   "capslock",  "altwin", "eurosign", "nbsp",
                                     "shift",     "srvr_ctrl", "terminate", "keypad", "kpdl",     "typo",
                                     "rupeesign", "parens",    "empty",     "apple"};
    return names;
}

} // namespace

KeyboardLayouts& SystemKeyboardLayouts() {
    static std::unique_ptr<KeyboardLayouts> system;
    static NoKeyboardLayouts none;
    // Decided once the application object exists, which knows the platform. An X server
    // reached beside another platform (XWayland, an offscreen run inside a desktop session)
    // is left alone: its layouts are not the ones this program's windows type with.
    if (!system && qGuiApp) {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            system = X11KeyboardLayouts::open();
        if (!system)
            system = std::make_unique<NoKeyboardLayouts>();
    }
    return system ? *system : none;
}

void ActivateKeyboardLayoutByName(const QString& name, KeyboardLayouts& layouts) {
    for (int i = 0; i < 10; ++i) {
        const QString active = layouts.activeLayoutName();
        if (active == name)
            return;
        if (!active.isEmpty())
            layouts.switchToNext();
    }
}

QStringList LayoutsOfXkbSymbols(const QString& symbols) {
    QStringList groups;
    bool firstGroupSeen = false;
    for (QString part : symbols.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        // "ru:2" is the layout of group 2; the first layout carries no group number.
        int group = 0;
        const qsizetype colon = part.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            bool ok = false;
            group = part.mid(colon + 1).toInt(&ok);
            if (!ok || group < 1 || group > XkbNumKbdGroups)
                continue;
            part.truncate(colon);
        }
        // "de(nodeadkeys)" is the layout "de"; "macintosh_vndr/us" a vendor's "us".
        QString layout = part.section(QLatin1Char('('), 0, 0).section(QLatin1Char('/'), -1);
        if (layout.isEmpty() || NonLayoutSymbols().contains(layout))
            continue;
        if (group == 0) {
            if (firstGroupSeen)
                continue;
            group = 1;
        }
        if (group == 1)
            firstGroupSeen = true;
        while (groups.size() < group)
            groups.append(QString());
        if (groups[group - 1].isEmpty())
            groups[group - 1] = layout;
    }
    return groups;
}

QString LayoutIdentifierOfXkbLayout(const QString& layout) {
    // The Windows layout identifiers of the XKB layouts that have a counterpart of the same
    // language and country there.
    static const QHash<QString, QString> identifiers{
        {"ara", "00000401"}, {"cz", "00000405"}, {"dk", "00000406"}, {"de", "00000407"}, {"gr", "00000408"},
        {"us", "00000409"},  {"es", "0000040A"}, {"fi", "0000040B"}, {"fr", "0000040C"}, {"il", "0000040D"},
        {"hu", "0000040E"},  {"is", "0000040F"}, {"it", "00000410"}, {"nl", "00000413"}, {"no", "00000414"},
        {"pl", "00000415"},  {"br", "00000416"}, {"ru", "00000419"}, {"hr", "0000041A"}, {"sk", "0000041B"},
        {"al", "0000041C"},  {"se", "0000041D"}, {"tr", "0000041F"}, {"ua", "00000422"}, {"by", "00000423"},
        {"si", "00000424"},  {"kz", "0000043F"}, {"ch", "00000807"}, {"gb", "00000809"}, {"be", "0000080C"},
        {"pt", "00000816"}};
    return identifiers.value(layout, layout);
}
