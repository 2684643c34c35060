#pragma once
// The requisition numbers collected or typed for the write-off: whole
// numbers separated by commas, blanks around them allowed. Anything else is
// refused before a statement runs, so the list can only ever name numbers.

#include <QString>

#include <optional>
#include <vector>

namespace tavolin::purchasing {

// Each number once, in the order first given; nothing when the text is not
// such a list (an empty item, a sign, a letter, a number too large).
std::optional<std::vector<int>> leListaSolicitacoes(const QString &texto);

} // namespace tavolin::purchasing
