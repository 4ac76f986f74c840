#pragma once
// DocumentoSemplice: the frame as the customer returns and the packaging
// movements use it. One record at a time, kept in a line buffer by its
// own object (Reso_cliente, Movimento_imballi): no browsing, no totals, no
// question on leaving; the header is one form layout of edits with their
// lookup buttons; a new document shows the next free number, today's date,
// F10 and no Elimina.

#include "documents/comune/documento_form.h"

#include <memory>

class QGroupBox;
class QToolButton;

namespace vorn {

class DocumentoSemplice : public DocumentForm
{
public:
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

protected:
    // The captions of F10, F3 and F4.
    DocumentoSemplice(QWidget *owner, const QString &nome, const QString &titolo, const QString &conferma,
                      const QString &elimina, const QString &nuovo);

    // Header rows: a number edit (no row without a caption), a lookup
    // button that takes no focus, a date.
    QFormLayout *Modulo() const { return m_modulo; }
    // A captioned box of header rows: the rows added after it go into it.
    QGroupBox *Gruppo(const char *nome, const QString &titolo);
    ui::AlignEdit *Campo_numero(const char *nome, const char *titolo, int lunghezza);
    QToolButton *Pulsante_ricerca(const char *nome, const char *suggerimento);
    ui::DateEdit *Campo_data(const char *nome, const char *titolo);

    // Opens the document's tables as the frame does; the closing hook
    // outlives the form's members: it holds its own.
    template <class Documento> bool Apri_documento(ui::WorkGrid *griglia, const std::shared_ptr<Documento> &documento)
    {
        if (!documento->Apri())
            return false;
        Alla_chiusura(griglia, [documento] { documento->Chiudi(); });
        return true;
    }

    // The header's edits emptied (AE_, ED_ and the ME_ dates).
    void Pulisci_testata();
    // A new document: the status panels, today's date, F10 shown and
    // enabled, Elimina hidden, the toolbar enabled, the grid on its buffer.
    void Nuovo_documento(const QString &stato, const QString &stato_righe, ui::DateEdit *data, ui::WorkGrid *griglia,
                         Tabella &buffer);

    // A header date left (other widgets pass): completed; a wrong one is
    // blanked, keeps the focus and gives false.
    bool Data_lasciata(QWidget *w);

    // Enter on the code cell of a line that has one (field codice) goes on
    // to the quantity (field quantita); buffer gives the lines.
    static void Invio_dal_codice(ui::WorkGrid *griglia, std::function<Tabella &()> buffer, const char *codice,
                                 const char *quantita);

    // Enter on the last header field goes back to primo.
    void Giro_campi(QWidget *ultimo, QWidget *primo);

    // Nothing is asked on leaving.
    QString Testo_uscita() const override { return {}; }
    QString Titolo_uscita() const override { return {}; }

private:
    QFormLayout *m_modulo = nullptr;
    QWidget *m_ultimo_campo = nullptr, *m_primo_campo = nullptr;
};

} // namespace vorn
