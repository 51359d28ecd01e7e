#pragma once
// Small text operations on addresses: encoding values for a query, preparing an
// address for the transfer library, and hiding the account password in log lines.
#include <string>
#include <string_view>

// Percent-encodes every byte of a cp1252 value except the unreserved ASCII characters
// (letters, digits, "-", ".", "_", "~"), so that "&", "=", "#", blanks and accented
// letters can never change the meaning of a query.
std::string EncoderPourUrl(std::string_view valeur);

// The address as the transfer library wants it: bytes above 127 are taken as cp1252,
// turned into UTF-8 and percent-encoded; blanks and control characters are
// percent-encoded; everything else (including existing %XX) stays as it is.
std::string PreparerUrl(std::string_view url);

// The address with the value of every query parameter named "password" (any case)
// replaced by asterisks, up to the next "&" or "#" or the end: used for every log line
// that shows an address.
std::string MasquerMotDePasse(std::string_view url);
