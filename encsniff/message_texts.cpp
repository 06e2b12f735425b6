/*
 * Holds the wording of the messages as constant data: English and Russian pairs picked by
 * message_id, the alphabet that reveals their encoding, and a warning for when it reveals none.
 * The source is UTF-8, but the _koi8r suffix turns each pair into KOI8-R bytes during compilation.
 * At run time the catalogue matches the alphabet against the registry, converts a chosen text from
 * the encoding found into CP866, and the placeholders are then filled in. A pair written without
 * the suffix would break that path, since its two-byte Russian letters would be converted as if
 * each byte were a letter.
 */
#include "encsniff/internal/message_texts.h"

#include "encsniff/internal/koi8r.h"

namespace encsniff {

// These are 66 letters at one byte each, 33 small and 33 capital, and the order is part of the
// data because the check compares the string with a registry entry as a whole. In KOI8-R it starts
// C1 C2 for the first two letters, has A3 for the small ё, and E1 for the first capital. Both
// cases are needed: cp1251 and mac agree on most small letters and are told apart mainly by the
// capitals. The suffix must stay the same as that of the message pairs, or the encoding found here
// would be wrong for them.
const std::string_view reference_alphabet =
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_koi8r;

// This text stands outside the table, with no id and no Russian half, because it is shown when the
// encoding of the Russian letters is unknown. It is pure ASCII, so it needs no _koi8r suffix and
// reads the same whichever encoding the other texts are taken to be in; a Russian letter added
// here would lose that. The adjacent literals join into one string of three lines, each with its
// own line end. The single %s receives the program's path from check_message_encoding, which has
// already switched the messages to English by then.
const std::string_view encoding_warning =
    "WARNING: This version of %s has passed incorrect change of \n"
    "WARNING: russian letters encoding!!!\n"
    "WARNING: Download correct version from the distribution this copy came from\n";

// Rows are found by position, so they must follow the order of message_id. A swapped row still
// compiles and shows the wrong message, and a missing one leaves an empty pair at the end; only a
// surplus row stops the build. Both halves of a pair need the same placeholders in the same order,
// because arguments are filled in by position: msg_usage takes the count as %d, then in words as
// %s, so 12 would read "12 (twelve)". Only %c, %d, %s and %-10s are filled. A character outside
// ASCII and the Russian letters, such as a long dash, does not compile.
const std::array<message_pair, msg_last> message_texts = {{
    {"This program tries to determine input document encoding\n"
     "and to convert it into a desired one.\n"
     "The important feature of this program is ONE-TO-ONE conversion,\n"
     "which prevents you from damaging your file. If conversion is\n"
     "incorrect or if you even converted a binary file, you can always\n"
     "RESTORE source file by backward conversion (if you did not use\n"
     "options -q and -t)\n"
     "\n"
     "This program is free software, distributed under the terms of the\n"
     "MIT License. It comes with NO WARRANTY of any kind.\n"_koi8r,
     "Эта программа автоматически определяет кодировку входного\n"
     "документа и преобразует документ в кодировку, Вам нужную.\n"
     "Важной особенностью программы является взаимно однозначная перекодировка,\n"
     "которая предохраняет от повреждений Ваш файл. Если преобразование прошло\n"
     "некорректно, или даже если вы преобразовали двоичный файл, Вы всегда можете\n"
     "ВОССТАНОВИТЬ исходный файл обратным преобразованием (если, конечно, Вы\n"
     "не воспользовались дополнительными опциями -q и -t).\n"
     "\n"
     "Это свободная программа, она распространяется на условиях лицензии MIT.\n"
     "Программа поставляется БЕЗ КАКИХ-ЛИБО ГАРАНТИЙ.\n"_koi8r},
    {"The following switches could be used for input and output encoding. \n"
     "However, automatic recognition is supported for first 5 encodings only.\n"
     "UTF-8 (-u, +u) converts to and from each of them, and Cyrillic text in\n"
     "UTF-8 is guessed as well.\n"
     "Every encoding converts into every other one and back without loss;\n"
     "the program's documentation gives the letter table of each.\n"_koi8r,
     "Следующими переключателями можно установить входную и выходную кодировки. \n"
     "Однако, автоматическое определение кодировки работает только для первых 5.\n"
     "В UTF-8 (-u, +u) и из него переводится любая из них, и текст на кириллице\n"
     "в UTF-8 тоже определяется автоматически.\n"
     "Любая кодировка переводится в любую другую и обратно без потерь;\n"
     "таблицы букв каждой кодировки приведены в документации программы.\n"_koi8r},
    {"encsniff version %s, the encoding guesser and one-to-one converter\n"
     "See the program's documentation for details.\n"_koi8r,
     "encsniff версия %s, определитель кодировки и взаимно однозначный перекодировщик\n"
     "Подробности смотрите в документации программы.\n"_koi8r},
    {"Usage:\n"
     " encsniff -E -[hH?] -[wkaimu1234567890] +[wkaimu1234567890] [-q] [in [out]]\n"
     " encsniff -l file...\n"
     "-E -h in English (don't forget to add -h or -H switch!)\n"
     "-v print version information\n"
     "--version print the suite's version line\n"
     "-H print help, list of %d (%s) encodings supported\n"
     "   and the terms of the MIT License\n"
     "-q quoted-printable decoding (useful for decoding MIME-files)\n"
     "-t do unix2dos transformation (convert LF to CR/LF)\n"
     "-p pipe mode (applies to DOS/Win environment only)\n"
     "-s silent mode (no information on encodings displayed)\n"
     "-l name the guessed encoding of each file, one line per file\n"
     "-r repair text garbled by wrong conversions (with -l: name them)\n"
     "-g guess by the letter weights alone, as the first versions did\n"
     "If input/output files are not specified, the standard input/output is used.\n"_koi8r,
     "Использование: \n"
     " encsniff -E -[hH?] -[wkaimu1234567890] +[wkaimu1234567890] [-q] [in [out]]\n"
     " encsniff -l file...\n"
     "-E -h in English (don't forget to add -h or -H switch!)\n"
     "-v информация о версии\n"
     "--version строка с версией всего набора программ\n"
     "-H Полная справка, список %d (%s) поддерживаемых \n"
     "   кодировок и лицензия MIT\n"
     "-q декодирование \"quoted-pritable\" символов, используемых в MIME\n"
     "-t произвести unix2dos преобразование (превратить LF в CR/LF)\n"
     "-p режим трубы (требуется только в DOS/Win окружении)\n"
     "-s режим silent --- не выводить информацию о кодировках\n"
     "-l назвать угаданную кодировку каждого файла, по строке на файл\n"
     "-r исправить текст, испорченный неверными перекодировками (с -l: назвать их)\n"
     "-g угадывать только по весам букв, как первые версии\n"
     "Если входной/выходной файл не указан, используется стандартный ввод/вывод.\n"_koi8r},
    {"-%c to set   %-10s output"_koi8r, "-%c выводим в кодировке %-10s "_koi8r},
    {"+%c to force %-10s input\n"_koi8r, "+%c на входе кодировка %-10s \n"_koi8r},
    {" (default)\n"_koi8r, " (по умолчанию) \n"_koi8r},
    {"-%d to set   %-10s output  +%d to set %-10s input\n"_koi8r,
     "-%d вывод в кодировке %-10s   +%d входная кодировка %-10s\n"_koi8r},
    {"Unable to create temporary file. No free space on disk?\n"_koi8r,
     "Не могу создать временный файл. Нет места на диске?\n"_koi8r},
    {"Guessed input encoding: %s\n"_koi8r, "Угадана входная кодировка %s\n"_koi8r},
    {"Forced input encoding: %s\n"_koi8r, "В качестве входной установлена кодировка %s\n"_koi8r},
    {"Output encoding: %s\n"_koi8r, "Выходная кодировка %s\n"_koi8r},
    {"Unable to open output file %s\n"_koi8r, "Не могу открыть выходной файл %s\n"_koi8r},
    {"Unable to open input file %s\n"_koi8r, "Не могу открыть входной файл %s\n"_koi8r},
    {"Can't write to temporary file. Disk full?\n"_koi8r, "Не могу писать во временный файл. Диск полон?\n"_koi8r},
    {"To use pipe mode run the program with option -p\n"_koi8r,
     "Для использования в режиме трубы запустите программу с опцией -p\n"_koi8r},
    {"Try `encsniff -e -h' for more information.\n"_koi8r,
     "Попробуйте запустить `encsniff -h' для справки по программе.\n"_koi8r},
    // The system's own report on a file: its name and the reason.
    {"encsniff: %s: %s\n"_koi8r, "encsniff: %s: %s\n"_koi8r},
    {"encsniff: unknown switch %s\n"_koi8r, "encsniff: неизвестный ключ %s\n"_koi8r},
    {"encsniff: nothing may follow the letter of switch %s\n"_koi8r,
     "encsniff: после буквы ключа %s ничего быть не должно\n"_koi8r},
    {"encsniff: switch %s: the encodings are numbered 1 to %d\n"_koi8r,
     "encsniff: ключ %s: кодировки нумеруются от 1 до %d\n"_koi8r},
    {"encsniff: too many file names from %s on: at most an input and an output\n"_koi8r,
     "encsniff: лишние имена файлов начиная с %s: можно указать только входной и выходной\n"_koi8r},
    {"Unable to read input file %s\n"_koi8r, "Не могу прочитать входной файл %s\n"_koi8r},
    {"Can't write to output file %s\n"_koi8r, "Не могу писать в выходной файл %s\n"_koi8r},
    {"Standard output is the input file itself; to convert a file in place,\n"
     "name it twice: encsniff [switches] FILE FILE\n"_koi8r,
     "Стандартный вывод - это сам входной файл; чтобы перекодировать файл\n"
     "на месте, укажите его дважды: encsniff [ключи] ФАЙЛ ФАЙЛ\n"_koi8r},
    {"encsniff: switch %s needs the names of the files to list\n"_koi8r,
     "encsniff: после ключа %s нужны имена файлов\n"_koi8r},
    {"Invalid UTF-8 at byte offset %s: %s\n"_koi8r, "Неверный UTF-8 по смещению %s: %s\n"_koi8r},
    {"Character %s at byte offset %s cannot be written in %s\n"_koi8r,
     "Символ %s по смещению %s нельзя записать в кодировке %s\n"_koi8r},
    {"Repaired: %s\n"_koi8r, "Исправлено: %s\n"_koi8r},
    {"The text looks right and is left unchanged\n"_koi8r, "Текст выглядит верным и оставлен без изменений\n"_koi8r},
    {"Not repaired, since %s characters would be lost: %s\n"_koi8r,
     "Не исправлено, так как потерялись бы символы (%s): %s\n"_koi8r},
    {"The input is UTF-8 but for bad bytes (%s), the first at byte offset %s\n"_koi8r,
     "Вход в UTF-8, кроме неверных байтов (%s), первый по смещению %s\n"_koi8r},
}};

}  // namespace encsniff
