#pragma once
// A declaration that replaces the one in the form: whether the form holds anything a reading
// would replace, and the form emptied for it. A reading adds to what is there, so a form that
// holds another person's declaration is emptied first, or the two would mix.

class Declaration;

// Whether any value of the declaration goes into its barcodes other than what a new
// declaration starts with (its fill date aside): a declaration typed in, loaded or read.
bool HoldsData(const Declaration& d);

// Every value back to what a new declaration starts with; the fill date and the automatic-save
// switch stay, and so does the set-up the window gave the tables and lists (captions, masks,
// the bank dictionary, the views told of their rows).
void StartAfresh(Declaration& d);
