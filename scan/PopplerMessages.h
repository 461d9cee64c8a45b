#pragma once
// Poppler and libtiff tell what they find wrong in a file through error functions of their
// own, in English, straight to the terminal by default (libtiff's codecs even where Qt routes
// the rest). The scan reader says in the user's words which file or page could not be read, so
// a program sends their messages nowhere by calling this once at start.

void SilencePopplerMessages();
