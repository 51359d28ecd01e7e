#pragma once
// Texts inside the elements of the program's own contest XML file. The export escapes what
// would read as markup or be lost to line-end handling, and the import decodes it once, so an
// export then an import gives back every text byte for byte (cp1252).
#include <string>
#include <string_view>

// Escapes a value for the contest XML file: "&" as "&amp;", "<" as "&lt;", ">" as "&gt;",
// a CR that is not followed by LF as "&#13;" and a LF that does not follow a CR as "&#10;".
// A CR LF pair stays as it is: the reader gives every line end back as CR LF.
std::string EchapperTexteXML(std::string_view texte);

// Decodes the entities of a value in one pass from left to right, so text produced by a
// replacement is never read again ("&amp;lt;" gives "&lt;"). Known: the XML ones (amp, lt,
// gt, quot, apos), the named entities of the web service's HTML, and numeric references
// ("&#233;", "&#xE9;") of characters cp1252 holds. Anything else is kept as written; no
// white space is trimmed.
std::string DecoderTexteXML(std::string_view texte);
