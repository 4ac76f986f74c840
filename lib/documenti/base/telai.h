#pragma once
// Vehicle frames (MEZZITEL): the lookup by frame number, the VAT-regime rule
// of the margin scheme for used goods and the check that a frame may go on a
// document line.

#include <QString>

namespace vorn {

class Tabella;

// What the document allows of a frame (the state of the available-frames
// list).
struct Regole_telaio
{
    Tabella *tab_iva = nullptr; // none: every frame is accepted
    QString segno{};            // "+" load, anything else unload
    bool documento_margine = false;
    bool lato_acquisto = false;
    bool margine_ammesso = false;
    QString iva_margine_vendita{}, iva_margine_acquisto{};
};

// Whether a frame's VAT code fits the document: on a margin document only a
// used frame with a code without rate other than the other side's margin
// code; on an ordinary document no margin code, unless margine_ammesso and
// the code is this side's one. On the purchase side the sale margin code
// counts as the purchase one. aliquota as Aliquota_iva gives it (-1
// missing). Reads the margin fields of the rules only.
bool Verifica_iva_margine(const QString &codice, double aliquota, bool usato, const Regole_telaio &regole);

// The frame of that record may go on the line: stock and commitments fit the
// movement and its VAT code the document. With messaggi a refusal shows its
// reason. The table is left on the record.
bool VerificaTelaio(Tabella &mezzitel, int record, const Regole_telaio &regole, bool messaggi = true);

// A frame sought by its number, and what was found of it.
struct Telaio_cercato
{
    QString telaio;              // as typed
    QString modello;             // the vehicle model it must belong to, or none
    Tabella *mezzitel = nullptr; // null: opened here and closed again
    // Results, cleared on entry
    QString descrizione{}, codice_mezzo{}, telaio_trovato{};
    bool gia_caricato = false; // the frame exists only under another model
};

// Frame record for a typed frame number, under the model when one is given;
// 0 when none. A frame that exists only under another model shows which one.
// A caller's table is left on the last record reached, in the order last set.
int Trova_telaio(Telaio_cercato &cercato);

} // namespace vorn
