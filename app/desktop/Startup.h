#pragma once
// FormCreate: what the main window does once it is made, before it is shown, in this order:
// the Russian keyboard layout, the automatic-save switch, the barcode button, the default
// printer, the tab weights, the fill date, the dictionaries, the section frames, and the offer
// to load a saved declaration. Every file is named relative to the current directory.

class TForm1;

void FormCreate(TForm1& form);

extern const char* const kLoadQuestion; // "Загрузить информацию из ранее сохраненной справки в программу?"
