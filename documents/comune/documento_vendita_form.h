#pragma once
// The frame the transport-document and invoice forms share over
// DocumentForm: the document they own (Documento), its tool bar words, the
// lines it holds, the single instance given back on closing, and the header
// fields both carry with their reading into the document's header.

#include "documents/comune/documento_form.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QDate>
#include <QLabel>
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
    // Loads a stored document; false when it could not be.
    virtual bool Carica_dati(uint32_t record) = 0;

    // Document panel and party.
    ui::AlignEdit *AE_NUMERO = nullptr, *AE_CODCAUSA = nullptr, *AE_MMCC = nullptr, *AE_SSSS = nullptr;
    ui::DateEdit *ME_DATA = nullptr;

    // " dati documento "
    QLineEdit *ED_RIFEORD = nullptr, *ED_ESEIVA = nullptr, *ED_DICINT = nullptr, *ED_NOTE = nullptr,
              *ED_REFERENTE = nullptr;
    ui::AlignEdit *AE_SCONTO1 = nullptr, *AE_SCONTO2 = nullptr, *AE_SCONTOPAG = nullptr, *AE_ACCONTO = nullptr,
                  *AE_CODAGE = nullptr, *AE_PROVAGE = nullptr;
    ui::DateEdit *ME_DICINT = nullptr;
    ui::ComboBox *CB_LISTINO = nullptr;
    // The destination and the transport.
    QLineEdit *ED_DESTINATAR = nullptr, *ED_CONS_INDIR = nullptr, *ED_CONS_LOCAL = nullptr, *ED_CAUSALE = nullptr,
              *ED_ORAINIZIO = nullptr;
    ui::DateEdit *ME_DATAINIZIO = nullptr;
    ui::AlignEdit *AE_COLLI = nullptr, *AE_PESO = nullptr;

    // Every date left is completed first, whatever the exit.
    void exitEdit(QWidget *w) override
    {
        if (auto *d = dynamic_cast<ui::DateEdit *>(w); d && d->objectName().startsWith(u"ME_"))
            Completa_data_digitata(d);
        DocumentForm::exitEdit(w);
    }

protected:
    bool Righe_presenti() override
    {
        return m_doc->Aperto() && m_doc->Buffer().RecCount() > 0 && !m_doc->Sola_lettura();
    }
    // The party's fields and labels emptied.
    virtual void Pulisci_cliente() = 0;
    // The exits of number, date and causal on a new document and of the
    // account: a stored document of that number, date and causal (archivio:
    // its headers, order 1) is loaded; another account empties the party.
    // True when w was one of them.
    bool Uscita_numero_conto(QWidget *w, const QString &archivio)
    {
        if ((w == AE_NUMERO || w == ME_DATA || w == AE_CODCAUSA) && !Caricato) {
            const int n = int(AE_NUMERO->value());
            if (n > 0 && ME_DATA->date().isValid() && m_doc->causale.codice > 0) {
                Tabella &b = m_doc->Tabella_di(archivio);
                b.Refresh();
                b.SetOrder(1);
                if (b.Seek(Numero_con_spazi(n, 6) + Data_chiave(ME_DATA->date()) +
                           Numero_con_spazi(m_doc->causale.codice, 3)))
                    Carica_dati(b.RecNo());
            }
            return true;
        }
        if (w == AE_MMCC) {
            if (int(AE_MMCC->value()) != m_doc->testata.mmcc) {
                AE_SSSS->clear();
                Pulisci_cliente();
            }
            return true;
        }
        return false;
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
    // The agents' list opened on AE_CODAGE's number (an inactive agent
    // warned; attivi: only the active ones listed): the agent chosen (0
    // none), its name in nome.
    int Lista_agenti(QString &nome, bool attivi = false)
    {
        Agente_cercato agente{.numero = int(AE_CODAGE->value()),
                              .lista = true,
                              .tabella = &m_doc->Tabella_di(QStringLiteral("AGENTI")),
                              .solo_attivi = attivi,
                              .avvisa = true};
        const int r = Cerca_agente(agente);
        nome = agente.nome;
        return r;
    }
    // The VAT-exemption codes of TAB_IVA sought from codice (lista: chosen
    // in their list).
    Codice_cercato Esenzione_cercata(const QString &codice, bool lista)
    {
        return {.codice = codice,
                .lista = lista,
                .tabella = &m_doc->Tabella_di(QStringLiteral("TAB_IVA")),
                .filtro_xbase = QStringLiteral("!EMPTY(ESENZIONE) .AND. UPPER(ACC4)=\"V\" .AND. EMPTY(ALIQUOTA)"),
                .filtro_sql = QStringLiteral("((ESENZIONE IS NOT NULL) AND (UPPER(ACC4)='V') AND (ALIQUOTA IS NULL))"),
                .esenzione = true};
    }
    // The exemption list from ED_ESEIVA: a choice goes into the field and its
    // description into descrizione; the focus back on the field.
    void Scegli_esenzione(QLabel *descrizione)
    {
        if (!ED_ESEIVA->isEnabled())
            return;
        Codice_cercato esenzione = Esenzione_cercata(ED_ESEIVA->text().trimmed().toUpper(), true);
        if (Cerca_codice_iva(esenzione) > 0) {
            ED_ESEIVA->setText(esenzione.codice_trovato);
            descrizione->setText(esenzione.descrizione);
        }
        ED_ESEIVA->setFocus();
    }
    // CB_LISTINO with the lists 1 to 30, a row of f on pagina.
    void Riga_listino(QFormLayout *f, QWidget *pagina)
    {
        QStringList listini;
        for (int i = 1; i <= 30; ++i)
            listini << QStringLiteral("Listino ") + QString::number(i);
        CB_LISTINO = Riga_scelta(f, pagina, "CB_LISTINO", "Listino", listini);
    }
    // Rows of f on pagina: the two discounts, the payment's and the down
    // payment.
    void Righe_sconti(QFormLayout *f, QWidget *pagina)
    {
        AE_SCONTO1 = Riga_numero(f, pagina, "AE_SCONTO1", "% Sconto n° 1", 2);
        AE_SCONTO2 = Riga_numero(f, pagina, "AE_SCONTO2", "% Sconto n° 2", 2);
        AE_SCONTOPAG = Riga_numero(f, pagina, "AE_SCONTOPAG", "% Sconto pagamento", 2);
        AE_ACCONTO = Riga_numero(f, pagina, "AE_ACCONTO", "Acconto", 2);
    }
    // The VAT exemption and the declaration of intent with its date.
    void Righe_esenzione(QFormLayout *f, QWidget *pagina)
    {
        ED_ESEIVA = Riga_testo(f, pagina, "ED_ESEIVA", "Esenzione IVA", 4);
        ED_DICINT = Riga_testo(f, pagina, "ED_DICINT", "Dichiarazione d'intento", 24);
        ME_DICINT = Riga_data(f, pagina, "ME_DICINT", "Data ricevuta");
    }
    // The destination: name, address, place.
    void Righe_destinatario(QFormLayout *f, QWidget *pagina)
    {
        ED_DESTINATAR = Riga_testo(f, pagina, "ED_DESTINATAR", "Destinatario", 60);
        ED_CONS_INDIR = Riga_testo(f, pagina, "ED_CONS_INDIR", "Indirizzo", 60);
        ED_CONS_LOCAL = Riga_testo(f, pagina, "ED_CONS_LOCAL", "Località", 60);
    }
    // The transport's reason, start date and hour.
    void Righe_inizio_trasporto(QFormLayout *f, QWidget *pagina)
    {
        ED_CAUSALE = Riga_testo(f, pagina, "ED_CAUSALE", "Causale del trasporto", 30);
        ME_DATAINIZIO = Riga_data(f, pagina, "ME_DATAINIZIO", "Inizio trasporto");
        ED_ORAINIZIO = Riga_testo(f, pagina, "ED_ORAINIZIO", "Ora", 5);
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
