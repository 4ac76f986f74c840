// The transport document's "Email" page address buttons and the "PDF" link
// of a stored document.

#include "documents/email_pagina.h"
#include "documents/u_gesddt.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/ddt_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace vorn {

namespace {
// A double click on a label runs its handler.
class Doppio_clic : public QObject
{
public:
    // The parent owns the filter, so a plain new is enough: Qt deletes it together with the label
    // it watches.
    Doppio_clic(QObject *padre, std::function<void()> f) : QObject(padre), m_f(std::move(f)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Every other event goes on to the label; the double click stops here, because true ends
        // its delivery.
        if (e->type() != QEvent::MouseButtonDblClick)
            return false;
        m_f();
        return true;
    }

private:
    std::function<void()> m_f;
};
} // namespace

void TFM_GESDDT::Crea_strumenti()
{
    // The lines' menu items whose keys the grid handles here.
    Voce_menu(QStringLiteral("MENU_05"), QStringLiteral("F5 - Attiva la Pagina Ordini"), Qt::Key_F5);
    Voce_menu(QStringLiteral("MENU_06"), QStringLiteral("F6 - Raggruppa qtà e importi per Gruppi"), Qt::Key_F6);
    Voce_menu(QStringLiteral("MENU_07"),
              QStringLiteral("F8 - Calcola i costi di Trasporto Forfettario, Tassa Cobat e Addizionale Piombo"),
              Qt::Key_F8);
    PN_D_CAUSALE->installEventFilter(new Doppio_clic(PN_D_CAUSALE, [this] { PN_D_CAUSALEDblClick(); }));
    // Each header sub-page puts the focus on its first field.
    auto cambio = dxTE_DOCUMENTO->onChanged;
    // The assignment replaces the handler, so the former one is kept as a copy in the capture and
    // runs first; without it the page's earlier reaction would be lost.
    dxTE_DOCUMENTO->onChanged = [this, cambio](QWidget *pagina) {
        if (cambio)
            cambio(pagina);
        // A null page gives an empty name, which matches no sub-page and leaves the focus where it
        // is.
        const QString nome = pagina ? pagina->objectName() : QString();
        QWidget *w = nome == u"dxTE_DATI"   ? static_cast<QWidget *>(ED_RIFEORD)
                     : nome == u"dxTE_DEST" ? static_cast<QWidget *>(ED_DESTINATAR)
                     : nome == u"dxTE_VETT" ? static_cast<QWidget *>(AE_CODVET)
                     : nome == u"dxTE_ALTR" ? static_cast<QWidget *>(ED_NOTECAU1)
                                            : nullptr;
        // The focus stays put while the form is hidden, and a field that already has it is not
        // focused again.
        if (w && isVisible() && !w->hasFocus())
            w->setFocus();
    };

    Email_pagina_documento::Campi c;
    for (int k = 0; k < 5; ++k)
        c.email[k] = ED_EMAIL[k];
    c.cortese = ED_CORATT;
    c.pec = ED_EMAIL_PEC;
    c.invia = CY_EMA_1;
    c.invia_pec = CY_EMA_2;
    // The page receives functions, not values, because the partner and the causal can change after
    // this point; each call reads m_doc afresh. The pointer returned belongs to the document's
    // tables and stands on the partner's record.
    m_email = new Email_pagina_documento(
        TS_EMAIL, c,
        [this]() -> Tabella * {
            Documento_trasporto &m = *m_doc;
            // Without both account numbers and a partner kind there is no record to look for, and
            // the caller gets null.
            if (m.testata.mmcc <= 0 || m.testata.ssss <= 0 || m.causale.cli_for.isEmpty())
                return nullptr;
            Tabella &t =
                m.Tabella_di(m.causale.cli_for == u"F" ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI"));
            t.Refresh();
            // The order must be chosen before the Seek, whose key is mmcc followed by ssss, four
            // places each.
            t.SetOrder(1);
            if (!t.Seek(Numero_con_spazi(m.testata.mmcc, 4) + Numero_con_spazi(m.testata.ssss, 4)))
                return nullptr;
            return &t;
        },
        [this] { return m_doc->causale.cli_for != u"F"; });

    PN_PDF = Aggiungi_pulsante(QStringLiteral(" PDF"), QStringLiteral("PN_PDF"));
    PN_PDF->setToolTip(QStringLiteral("Permette la visualizzazione del Documento PDF\r\nprecedentemente salvato-"));
    // Hidden until Mostra_pdf finds the stored file on disk.
    PN_PDF->setVisible(false);
    QObject::connect(PN_PDF, &QAbstractButton::clicked, this, [this] { PN_PDFClick(); });
}

Email_pagina_documento &TFM_GESDDT::Email_pagina()
{
    // Crea_strumenti must have run before, since it creates the object dereferenced here.
    return *m_email;
}

// The path is empty for a document not yet stored or without a folder; both callers test that
// before asking whether the file exists.
QString TFM_GESDDT::File_pdf_documento() const
{
    if (!Caricato)
        return {};
    const QString cartella = Cartella_documenti(m_doc->testata.data, QStringLiteral("DDT"), true);
    return cartella.isEmpty() ? QString() : QDir(cartella).filePath(m_doc->Nome_file_pdf());
}

void TFM_GESDDT::Mostra_pdf()
{
    const QString f = File_pdf_documento();
    PN_PDF->setVisible(!f.isEmpty() && QFile::exists(f));
}

void TFM_GESDDT::PN_PDFClick()
{
    // Worked out and checked again at the click, since the file may have gone after the button was
    // shown.
    const QString f = File_pdf_documento();
    if (!f.isEmpty() && QFile::exists(f))
        ui::desktop().openFile(f);
}

} // namespace vorn

namespace vorn {

// Changes the state of a stored document: password, choice of state, record lock, write under a
// Registrazione, then a full reload of the form.
void TFM_GESDDT::PN_D_CAUSALEDblClick()
{
    Documento_trasporto &m = *m_doc;
    // The empty state needs its own test, because contains() is true for an empty string.
    if (!Caricato || !QStringLiteral("EFN").contains(m.testata.stato) || m.testata.stato.isEmpty())
        return;
    if (!Richiesta_password_amministratore(QString(),
                                           QStringLiteral("ATTENZIONE !\n\nOPERAZIONE CONSENTITA TRAMITE PASSWORD"),
                                           PSW_AMMINISTRATORE, QString()))
        return;
    const int scelta = Messaggio_pulsanti(QStringLiteral("Operazione da effettuare per il cambio STATO a \n"),
                                          QStringLiteral(" Documento "),
                                          {QStringLiteral("EMESSO"), QStringLiteral("FATTURATO"),
                                           QStringLiteral("DA NON FATTURARE"), QStringLiteral("Annulla")});
    // The fourth button, Annulla, falls outside the range and leaves without a change.
    if (scelta < 1 || scelta > 3)
        return;
    // The letters stand in the order of the buttons: choice 2, FATTURATO, takes position 1, which
    // is F.
    const QString stato = QStringLiteral("EFN").mid(scelta - 1, 1);
    const uint32_t record = m.Record_testata();
    Tabella &bolle = m.Tabella_di(QStringLiteral("BOLLE"));
    // The form holds the record already; the write is the change alone.
    if (!bolle.Locked(record) && !Blocca_record(bolle, record))
        return;
    bolle.Go(record);
    Registrazione r;
    if (!r.Inizia(QStringLiteral("DDT n° ") + QString::number(m.testata.numero) + QStringLiteral(" del ") +
                  m.testata.data.toString(QStringLiteral("dd.MM.yyyy"))))
        return;
    try {
        // Called while the record still holds the old state, so it must stay before the replace.
        r.Prima_di_modificare(bolle);
        bolle.ReplaceString("STATO", stato);
        bolle.Commit();
        r.Termina();
    } catch (const TableError &e) {
        // The pending change is dropped before the Registrazione is cancelled, and the return
        // skips the reload.
        bolle.Discard();
        r.Annulla();
        Mostra_errore_tabella(e);
        return;
    }
    // Clearing comes first and the reload then shows the state just written; the record number was
    // saved above, so it outlives the clearing.
    Azzera_variabili(true);
    Carica_dati(record);
}

} // namespace vorn
