// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Fine.h"
#include "cli/Other.h"
