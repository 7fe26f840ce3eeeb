#pragma once
// Per-drawing values of the reinforcement module that belong to no class,
// offered to outside application modules. Each keeps one value per drawing
// database (the working database when none is given) and forgets a
// drawing's value when the host destroys that database.
#include "tekoralb_export.h"

#include "KRV_CMDIDataManager.h"

// The grip of a laying-line view and of a set-of-bars view being dragged;
// -1 while none is.
TEKORALB_EXPORT extern KRV_CDocData<int> HotGripSL;
TEKORALB_EXPORT extern KRV_CDocData<int> HotGripSOB;

// The consistency checks (check) of the module's objects run while this is
// not 0. It is 1 while the module is loaded, for all drawings at once.
TEKORALB_EXPORT extern int DebugCheckActive;
