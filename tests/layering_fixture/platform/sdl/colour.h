#pragma once
// The backend's header, which its own folder may include.
#include "platform/object.h"
