/*
 * Holds one process-wide prompt pointer, swapped atomically and never deleted here.
 */
#include "database/PasswordPrompt.h"

#include <atomic>

namespace {
std::atomic<IPasswordPrompt*> g_prompt{nullptr};
}

IPasswordPrompt* GetPasswordPrompt() { return g_prompt.load(); }

void SetPasswordPrompt(IPasswordPrompt* prompt) { g_prompt.store(prompt); }
