#pragma once
// Mouse cursors. The program's own arrow, hand, wait and edit cursors come from its resources
// ("CURARROW" as a CURSOR resource; "CURHAND", "CURWAIT", "CUREDIT" as ANICURSOR strips that
// play frame by frame); whether they are used is an option. A cursor the resources lack, or
// a system cursor the video driver lacks, falls back silently to the system's arrow.
#include "platform/cursor_kind.h"
#include "platform/resources.h"

namespace meldora {

// Loads the program's own cursors from its resource module (missing ones stay system
// cursors). Safe to call more than once.
void LoadProgramCursors();
// Installs a cursor picture for one of the program's own kinds (Arrow, Hand, Wait, Edit).
void SetProgramCursor(CursorKind kind, const CursorPicture& picture);
// The option that selects the program's own cursors instead of the system's.
void UseOwnCursors(bool on);
bool OwnCursorsOn();

// Shows the cursor of this kind now (the forms call it as the mouse moves over controls).
void SetCursorShape(CursorKind kind);
CursorKind CurrentCursorShape();
// The frame of an animated cursor now on screen (0 for a still one).
int CurrentCursorFrame();
// Releases every cursor (before SDL's video subsystem goes down).
void ReleaseCursors();

}  // namespace meldora
