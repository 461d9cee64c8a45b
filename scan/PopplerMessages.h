#pragma once
// Poppler tells what it finds wrong in a PDF it renders through an error function of its own,
// in English, straight to the terminal by default. The scan reader says in the user's words
// which file or page could not be read, so a program sends Poppler's messages nowhere by
// calling this once at start.

void SilencePopplerMessages();
