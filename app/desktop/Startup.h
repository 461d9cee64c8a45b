#pragma once
// FormCreate: what the main window does once it is made, before it is shown, in this order:
// the Russian keyboard layout, the working folder's lock, the automatic-save switch, the
// barcode button, the default printer, the tab weights, the fill date, the dictionaries, the
// section frames, and the offer to load a saved declaration. Every file is named relative to
// the current directory.
// The window holds the folder's lock while it lives. In a folder another Декларис holds,
// the user chooses between looking only (nothing is written into the folder: the switch
// ticked and disabled, the built-in dictionaries) and quitting: then false, and nothing else
// is done.

class TForm1;

bool FormCreate(TForm1& form);

extern const char* const kLoadQuestion; // "Загрузить информацию из ранее сохраненной справки в программу?"
