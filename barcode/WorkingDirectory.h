#pragma once
// The working directory: the current directory as the print job found it. Drawing a
// section's barcode makes it current again, so a dialog that changed the current directory
// in between cannot move where the job reads and writes its files.

void RecordWorkingDirectory();   // the current directory becomes the working directory
void ReturnToWorkingDirectory(); // makes it current again (nothing when never recorded)
