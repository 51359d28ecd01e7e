/*
 * Keeps one stop-flag pointer per thread, which each CArretDuFil replaces and its destructor puts
 * back, so scopes nest.
 */
#include "platform/ArretDuFil.h"

namespace {
thread_local const std::atomic<bool>* t_arretDuFil = nullptr;
}

CArretDuFil::CArretDuFil(const std::atomic<bool>* arret) : m_avant(t_arretDuFil) { t_arretDuFil = arret; }
CArretDuFil::~CArretDuFil() { t_arretDuFil = m_avant; }
const std::atomic<bool>* CArretDuFil::Courant() { return t_arretDuFil; }
