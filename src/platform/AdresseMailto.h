#pragma once
// "mailto:" addresses reach the desktop's mail program, and some mail programs attach a
// file named in the address ("?attach=/home/u/.ssh/id_rsa"). An address from a contest,
// an import or the web service is therefore cut down to what writing a mail needs before
// any opener sees it.
#include <string>
#include <string_view>

namespace rivax {

// True when `adresse` starts with "mailto:" in any case.
bool EstMailto(std::string_view adresse);

// The "mailto:" address (UTF-8 or raw bytes) reduced to its recipients, its subject and its
// body. Kept: the addresses before "?" and those of "to=", "cc=" and "bcc=" fields, each
// one only when it is a plain address (name@domain, nothing that could be read otherwise);
// the first "subject=" and the first "body=". Every other field goes (attach, attachment,
// file, x-..., any unknown one). Field names are compared once percent-decoded and in
// lower case; "?" and "&" both separate fields, a leading "amp;" left by a page is no part
// of a name, and whatever follows "#" is dropped. A subject or body is kept as it came when
// it holds only characters that cannot start another field and decodes to no control
// character (line breaks and tabs allowed in a body); otherwise it is decoded, rid of those
// controls and percent-encoded again. The result starts with "mailto:" in lower case; an
// address that is not a "mailto:" one comes back as it is.
std::string MailtoNettoye(std::string_view adresse);

}  // namespace rivax
