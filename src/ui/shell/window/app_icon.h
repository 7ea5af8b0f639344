// The program's own icon, drawn in code so it needs no image plugin; the same
// picture as the installed hoardwell.svg. Interface thread only.
#pragma once

#include <QIcon>

namespace hw {

QIcon HoardwellAppIcon();

}  // namespace hw
