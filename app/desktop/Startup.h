#pragma once
// FormCreate: what the program does once the main window is made, before it is shown, in this
// order: the Russian keyboard layout; the session's start-up (the folder's lock, the
// automatic-save switch, the office key, the fill date, the dictionaries); the default
// printer; the window shows the started session and makes its section frames; then the offer
// to load a saved declaration, or, when the program was given a save file, that file loaded
// instead of the offer. Every file is named relative to the current directory.
// In a folder another Декларис holds, the session's start-up asks whether to look only or to
// quit: then false, and nothing else is done.

#include <QString>

class TForm1;

bool FormCreate(TForm1& form, const QString& saveFile = {});

// The program speaks Russian whatever language the desktop or the terminal was set up with:
// Russian as the default locale (dates, numbers, sizes, the case mapping of the fields) and
// Qt's own Russian texts for its dialogs (file choice, printer, preview, the buttons of the
// message boxes). Once the application object exists. False when Qt's Russian translations
// could not be loaded; the locale is set all the same.
bool UseRussianLanguage();
