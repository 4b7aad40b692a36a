#pragma once
// The step-by-step window's pages on paper: the headline, the place, and the strip of the text, the
// key and the result around it (in blocks of columns where the page is too narrow); then the ring
// with the step written out, or the lead and the whole Vigenère table, split over as many pages as
// its letters need to stay legible.

class PrintedPages;

namespace Ui {
class TLepesenkentForm;
}

// Writes page `page` of the window as it stands.
void writeLepesenkentPage(PrintedPages& document, const Ui::TLepesenkentForm& ui, int page);
