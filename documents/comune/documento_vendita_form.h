#pragma once
// The frame the transport-document and invoice forms share over
// DocumentForm: the document they own (Documento), its tool bar words, the
// lines it holds, the single instance given back on closing, and the header
// fields both carry with their reading into the document's header.

#include "documents/comune/documento_form.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QDate>
#include <QLineEdit>
#include <QStringList>

#include <memory>

namespace vorn {

template <class Documento_t> class SalesDocumentForm : public DocumentForm
{
public:
    // documento: the word of the tool bar's hints (" il <documento>").
    SalesDocumentForm(QWidget *owner, const QString &nome, const QString &titolo, const QString &documento)
        : DocumentForm(owner, nome, titolo), m_doc(std::make_unique<Documento_t>())
    {
        Righe_da_tastiera = true;
        TB_EXIT->setText(QStringLiteral(" Uscita"));
        TB_PULIZIA->setText(QStringLiteral(" F4 - Nuovo"));
        TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
        TB_CONF->setToolTip(QStringLiteral("F10 - Conferma il ") + documento);
        TB_TOTALE->setText(QStringLiteral(" F8 - Totali"));
        TB_TOTALE->setToolTip(QStringLiteral("F8 - Calcola il totale del ") + documento);
        TB_ELIMINA->setToolTip(QStringLiteral("F3 - Elimina il ") + documento);
    }

    Documento_t &Documento() { return *m_doc; }

    // " dati documento "
    QLineEdit *ED_RIFEORD = nullptr, *ED_ESEIVA = nullptr, *ED_DICINT = nullptr, *ED_NOTE = nullptr,
              *ED_REFERENTE = nullptr;
    ui::AlignEdit *AE_CODAGE = nullptr, *AE_PROVAGE = nullptr;
    ui::DateEdit *ME_DICINT = nullptr;
    ui::ComboBox *CB_LISTINO = nullptr;
    // The destination and the transport.
    QLineEdit *ED_DESTINATAR = nullptr, *ED_CONS_INDIR = nullptr, *ED_CONS_LOCAL = nullptr, *ED_CAUSALE = nullptr,
              *ED_ORAINIZIO = nullptr;
    ui::DateEdit *ME_DATAINIZIO = nullptr;
    ui::AlignEdit *AE_COLLI = nullptr, *AE_PESO = nullptr;

protected:
    bool Righe_presenti() override
    {
        return m_doc->Aperto() && m_doc->Buffer().RecCount() > 0 && !m_doc->Sola_lettura();
    }
    // The form's last step of closing: the single instance pointer cleared.
    template <class Form> void Chiudi_istanza(Form *&istanza)
    {
        finishClose();
        if (istanza == this)
            istanza = nullptr;
    }
    // F8 needs lines: without them the message, and false.
    bool Righe_per_totale() const
    {
        if (!m_doc->Aperto() || m_doc->Buffer().RecCount() == 0) {
            Mostra_messaggio(QStringLiteral("Inserire i dettagli prima di calcolare il Totale Documento"));
            return false;
        }
        return true;
    }
    // CB_LISTINO with the lists 1 to 30, a row of f on pagina.
    void Riga_listino(QFormLayout *f, QWidget *pagina)
    {
        QStringList listini;
        for (int i = 1; i <= 30; ++i)
            listini << QStringLiteral("Listino ") + QString::number(i);
        CB_LISTINO = Riga_scelta(f, pagina, "CB_LISTINO", "Listino", listini);
    }
    // The shared fields of " dati documento " into the header t.
    template <class Testata> void Leggi_dati_documento(Testata &t) const
    {
        t.rifeord = ED_RIFEORD->text().trimmed();
        t.listino = CB_LISTINO->currentIndex() + 1;
        t.codage = int(AE_CODAGE->value());
        t.provage = AE_PROVAGE->value();
        t.eseiva = ED_ESEIVA->text().trimmed().toUpper();
        t.dicint_protocollo = ED_DICINT->text().trimmed();
        t.dicint_data = ME_DICINT->date();
        t.note = ED_NOTE->text().trimmed();
        t.referente = ED_REFERENTE->text().trimmed();
    }
    // The destination and the transport's start, packages and weight into t.
    template <class Testata> void Leggi_trasporto(Testata &t) const
    {
        t.destinatar = ED_DESTINATAR->text().trimmed();
        t.cons_indir = ED_CONS_INDIR->text().trimmed();
        t.cons_local = ED_CONS_LOCAL->text().trimmed();
        t.causale_trasporto = ED_CAUSALE->text().trimmed();
        t.datainizio = ME_DATAINIZIO->date();
        t.orainizio = ED_ORAINIZIO->text().trimmed();
        t.colli = int(AE_COLLI->value());
        t.peso = AE_PESO->value();
    }

    std::unique_ptr<Documento_t> m_doc;
};

} // namespace vorn
