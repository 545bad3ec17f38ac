#pragma once

// Ends whatever the mouse is doing in the program: an explicit grab, and the press that a widget holds
// from the button going down until it comes up (a slider's paging repeat, a drag, a button held down).
// A modal box calls it as it opens, since the release would then go to the box and the press would go on
// behind it. Each widget ends it as a release away from it would: a slider notifies where it stopped, a
// held button is not clicked.
void endMouseCapture();
