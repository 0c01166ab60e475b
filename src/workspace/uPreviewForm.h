// TPreviewForm: a modal run-time copy of a design.
#pragma once

class TDesignForm;

class TPreviewForm {
 public:
  // Shows a run-time copy of the design; errors go to a message box.
  static void ShowPreview(TDesignForm* Form);
};
