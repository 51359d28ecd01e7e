#pragma once
// The objects that live for the whole process, in one place for orientation. Each is
// defined beside its class; including this header declares those of the core:
//
//   g_nomAppli, g_version                 app/AppTexts.h   name and version of the program
//   g_config                              app/Config.h     options, settings text, debug log
//   g_concList, g_concListBis, g_pConcList database/ConcList.h  main and secondary base, current one
//
// The others belong to the windows or to one subsystem and are declared there: the wait
// window (ui/WaitWindow.h), the process-wide answers run (database/AnswersTokenizer.h),
// the main window's contest list and the pollers' sets of contests with notes.
//
// None of them depends on another for its construction, and nothing relies on their
// destruction: the process ends without it.
#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
