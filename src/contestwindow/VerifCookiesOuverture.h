#pragma once
// The cookie checks before a contest page opens, the same from the launch and from the
// contest window: classic then Flash cookies of the page's address, as the options ask.
#include <functional>
#include <string>

// `verifier(type, effacer)` looks for cookies of one type (2 classic, 1 Flash) and, with
// `effacer`, removes them; nonzero when some are found. What is found is erased first when
// the options say so; `demander(question)` asks the user when some remain. False when the
// user answered No.
bool VerifierCookiesAvantOuverture(const std::function<int(int type, bool effacer)>& verifier,
                                   const std::function<bool(const std::string& question)>& demander);
