#include "uPreviewForm.h"

void TPreviewForm::ShowPreview(TDesignForm*) {}
