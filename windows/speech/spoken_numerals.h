#pragma once

#include <QString>

namespace windows {

// The text with every numeral of a task written the way a Russian voice reads
// it digit by digit: each digit and each letter A to F on its own, the groups
// of a grouped numeral parted by a pause, the comma as the word "запятая".
// Orca's Russian voice (espeak-ng) reads "1101101" as an amount and makes a
// bare comma a pause: "1101,01" becomes "1 1 0 1 запятая 0 1". A lone digit,
// and a number with an ending ("16-ую"), stays as it is.
QString spokenNumerals(const QString& text);

} // namespace windows
