// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace velmora {

// The application object with the program's names. Errors never reach its event loop: each
// handler that can fail shows its error in the error box.
class VelmoraApplication : public QApplication {
public:
    VelmoraApplication(int& argc, char** argv);
};

}  // namespace velmora
