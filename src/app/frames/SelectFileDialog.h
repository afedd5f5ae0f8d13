#pragma once

#include "Asker.h"

// What the browse button of the file items offers: any file, of any name.
TFileDialogOptions SelectFileDialog();
