#pragma once

#include "design/window_setup.h"

// The rules window as designed: a fixed window with the reference picture and
// no controls.
namespace windows::form2_design {

inline constexpr WindowSpec window{
    .name = "Form2",
    .title = "Перевод чисел из 2-ой системы счисления в 8-ую, 16-ую и обратно",
    .clientArea = {45, 6300, 9735, 4815},
    .fixedSize = true,
    .dialogFrame = true};

// The picture in words, for a screen reader.
inline constexpr auto pictureInWords =
    "Перевод из двоичной системы в восьмеричную (шестнадцатеричную): разбейте число на "
    "триады (тетрады) влево и вправо от запятой, в дробной части при нехватке цифр допишите "
    "справа нули, затем замените каждую триаду (тетраду) восьмеричной (шестнадцатеричной) "
    "цифрой. Пример: 1 001 101,110 010 в двоичной системе равно 115,62 в восьмеричной; "
    "100 1101,1100 1000 в двоичной равно 4D,C8 в шестнадцатеричной. Обратный перевод: "
    "замените каждую цифру числа двоичной триадой (тетрадой): 115,62 в восьмеричной равно "
    "1 001 101,110 010 в двоичной, 4D,C8 в шестнадцатеричной равно 100 1101,1100 1000.";

} // namespace windows::form2_design
