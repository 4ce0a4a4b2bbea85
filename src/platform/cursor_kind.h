#pragma once

namespace meldora {

// The mouse cursors a control can ask for. Default takes the parent's.
// Arrow, Hand, Wait and Edit are the program's own cursors when they are switched on and the
// resources hold them; the others are always the system's.
enum class CursorKind { Default, Arrow, Hand, Wait, Edit, Cross, SizeWE, SizeNS, SizeAll, No };

}  // namespace meldora
