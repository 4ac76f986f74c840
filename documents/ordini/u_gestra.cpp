/*
 * Builds and runs the form for trips that tie together an agent, a customer, a make-up artist and
 * a hotel, with one grid of expenses and one of products sold. Azzera_variabili puts it in the
 * state for a new trip, while Carica_dati reads a stored one and Mostra_trasferta spreads it over
 * the fields and work tables. As the user leaves a field, Uscita_campo resolves the typed text to
 * a record or opens the matching list, and the Dati_ methods store the result in the shared Stato.
 * Saving gathers fields, Stato and work tables into one Dati_trasferta plus two vectors for
 * Trasferta::Salva, so a code must be resolved in Stato before it can be saved. A confirmed trip
 * can also be handed to the Genera_ordine hook to make a customer order.
 */
#include "documents/ordini/u_gestra.h"

#include "lib/anagrafiche/alberghi.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/trasferte.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>

namespace vorn {

TFM_GESTRA *FM_GESTRA = nullptr;

namespace {

// The item's position is the stored value, 0 for No and 1 for Si, so the order must not change:
// voceSiNo and the saving code both rely on it.
const QStringList Si_no = {QStringLiteral("No"), QStringLiteral("Si")};
// Only the first letter of an item is stored, and voceLettera finds the item again from it, so
// each first letter must stay unique in the list.
const QStringList Stati = {QStringLiteral("A - in fase di assegnazione"), QStringLiteral("C - Confermata"),
                           QStringLiteral("S - Sospesa"), QStringLiteral("X - Annullata")};
// The blank first item stands for no transport chosen: it is saved as an empty letter, and an
// empty letter read back selects item 0 again.
const QStringList Tipi_viaggio = {QString(),
                                  QStringLiteral("A - AUTO"),
                                  QStringLiteral("B - AEREO"),
                                  QStringLiteral("T - TRENO"),
                                  QStringLiteral("N - NAVE"),
                                  QStringLiteral("M - MEZZO PRIVATO"),
                                  QStringLiteral("Z - ALTRO")};

// Text of an expense amount as the grid shows it, with dots for thousands, a comma and two
// decimals. It serves display only: the stored cell stays a number.
QString importoTesto(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2});
}

// Number for an edit field, where zero becomes an empty field. Without decimals the value is cut,
// not rounded, so 12.9 gives 12; with decimals it is rounded to that many places.
QString numeroCampo(double v, int decimali = 0)
{
    return v == 0 ? QString() : (decimali ? Arrotonda_testo(decimali, v) : QString::number(int64_t(v)));
}

// The agent's number beside its name.
QString etichettaAgente(int numero)
{
    // For example 12 gives " ( 12 ) "; zero or less gives an empty text, so the label stays blank
    // without an agent.
    return numero > 0 ? QStringLiteral(" ( ") + QString::number(numero) + QStringLiteral(" ) ") : QString();
}

// The item of a list whose text begins with the letter, 0 for none.
int voceLettera(const QStringList &voci, const QString &lettera)
{
    // With the states, "S" stops at position 2. An empty letter never matches and falls through to
    // 0, which is state A in one list and the blank item in the other.
    for (int i = 0; i < voci.size(); ++i)
        if (!lettera.isEmpty() && voci[i].startsWith(lettera))
            return i;
    return 0;
}

// A typed amount, price or quantity: never negative.
// A stored Yes/No value other than 0 or 1 shows no item.
int voceSiNo(int v)
{
    // The -1 leaves the combo without a selection. Saving tests for index 1, so such a field is
    // written back as 0 unless the user picks Si.
    return v == 0 || v == 1 ? v : -1;
}

// Checks a numeric cell and rewrites its text in place. The value is rounded to the column's
// decimals before the sign is tested, and on refusal the typed text is left as it was. With three
// decimals, 7 becomes "7.000".
bool valoreCella(QString &testo, int decimali)
{
    const double v = Arrotonda(decimali, Stringa_in_numero(testo));
    if (v < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativi."));
        return false;
    }
    testo = QString::number(v, 'f', decimali);
    return true;
}

} // namespace

// Everything the form knows beyond its widgets. Fields on screen hold text; the records and codes
// that text was resolved to are kept here, and saving takes the customer, agent, payment and hotel
// from here and not from the labels.
struct TFM_GESTRA::Stato
{
    Trasferta viaggio;
    // Work table behind DBG_ART, filled from the loaded trip. The expenses have no twin here
    // because their buffer belongs to viaggio.
    Tabella truarve{QStringLiteral("_TRUARVE")};
    Tabella clienti{QStringLiteral("CLIENTI")}, agenti{QStringLiteral("AGENTI")}, articoli{QStringLiteral("ARTICOLI")},
        condpag{QStringLiteral("CONDPAG")}, nomi{QStringLiteral("TRU_NOMI")}, albe{QStringLiteral("TRU_ALBE")},
        moti{QStringLiteral("TRU_MOTI")}, catalogo{QStringLiteral("TABM2")};
    // cliente, agente, articolo and omaggio are record numbers in their archives, while pagamento
    // is the payment code itself. Zero means not chosen in all five.
    uint32_t cliente = 0, agente = 0, pagamento = 0, articolo = 0, omaggio = 0;
    // Customer code in its two parts, then the number of the price list, kept between 1 and 7
    // because it completes the name of a PREZZO_ field.
    int mmcc = 0, ssss = 0, listino = 1;
    // The names are the trimmed, upper-case text of the last record shown. Uscita_campo compares
    // the field with them to tell an untouched name from a new one; codtru and albergo are the
    // codes that go into the trip.
    QString nome_cliente, nome_agente, codtru, nome_tru, albergo, nome_alb;
    // Sum of the expenses that are not marked as deleted, without the net fee; Aggiorna_totali is
    // where it is computed.
    double totale_spese = 0;
    // Causal for generated orders, read from the options. Zero keeps the order button hidden and
    // TB_GENERAClick refuses to go on.
    int causale_ordine = 0;
    // Status bar text for the current state, kept so that it can be put back after a progress
    // message has replaced it.
    QString modo;
};

TFM_GESTRA::TFM_GESTRA(QWidget *owner)
    : DocumentForm(owner, QStringLiteral("FM_GESTRA"), QStringLiteral(" Gestione Trasferte")),
      m(std::make_unique<Stato>())
{
    Usa_testi_form({.uscita = QStringLiteral(" Uscita"),
                    .pulizia = QStringLiteral(" F4 Nuova"),
                    .salva = QStringLiteral(" F10 Salva"),
                    .elimina = QStringLiteral(" Elimina"),
                    .precedente = QStringLiteral(" F5"),
                    .successivo = QStringLiteral(" F6"),
                    .pagina_dati = QStringLiteral("Dati Trasferta"),
                    .una_pagina = true});
    // Added for every session; whether it is seen is decided later, as Azzera_variabili hides it
    // and Mostra_trasferta shows it when an order can be made.
    TB_GENERA = Aggiungi_pulsante(QStringLiteral(" Genera Ordine"), QStringLiteral("TB_GENERA"));
    TB_GENERA->setToolTip(QStringLiteral("Genera Ordine Cliente"));
    QObject::connect(TB_GENERA, &QAbstractButton::clicked, this, [this] { TB_GENERAClick(); });
    Costruisci();
}

TFM_GESTRA::~TFM_GESTRA()
{
    Chiudi_istanza(FM_GESTRA);
}

Trasferta &TFM_GESTRA::Viaggio()
{
    return m->viaggio;
}

Tabella &TFM_GESTRA::Prodotti()
{
    return m->truarve;
}

QString TFM_GESTRA::Testo_modo() const
{
    return m->modo;
}

// The figure is as fresh as the last Aggiorna_totali, which runs on grid changes, on Delete, on a
// change of the fee and after each load or reset.
double TFM_GESTRA::Totale_spese() const
{
    return m->totale_spese;
}

// Creates the widgets of the page from top to bottom: trip and agent boxes, then the pages for
// customer, make-up artist and notes. The object names matter, since Fuoco_esito finds a field by
// the name that a failed save reports.
void TFM_GESTRA::Costruisci()
{
    QWidget *pagina = TS_DATI;
    auto *testa = new QHBoxLayout;
    Pagina_dati()->addLayout(testa);
    auto *gn = new QGroupBox(pagina);
    gn->setObjectName(QStringLiteral("LMDGB_NUMERO"));
    auto *fn = new QFormLayout(gn);
    AE_NUMERO = Riga_numero(fn, gn, "AE_NUMERO", "Numero");
    AE_NUMERO->setMaxLength(7);
    AE_NUMERO->setNegativo(false);
    Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca le trasferte", [this] { BTR_NUMEROClick(); });
    ME_DATA = Riga_data(fn, gn, "ME_DATA", "Data");
    CB_STATO = Riga_scelta(fn, gn, "CB_STATO", "Stato", Stati);
    ME_DATAINI = Riga_data(fn, gn, "ME_DATAINI", "Data Inizio");
    ME_DATAFIN = Riga_data(fn, gn, "ME_DATAFIN", "Data fine");
    testa->addWidget(gn);
    auto *ga = new QGroupBox(pagina);
    ga->setObjectName(QStringLiteral("LMDGB_AGENTE"));
    auto *fa = new QFormLayout(ga);
    ED_AGENTE = Riga_testo(fa, ga, "ED_AGENTE", "Agente", 30);
    Pulsante_ricerca(ED_AGENTE, "BTR_AGENTE", "Ricerca l'agente", [this] { BTR_AGENTEClick(); });
    LB_D_CODAGE = Riga_etichetta(fa, ga, "LB_D_CODAGE", "Codice");
    ED_NOTEAGE = Riga_testo(fa, ga, "ED_NOTEAGE", "Note", 100);
    ED_NOTEAGE->setMinimumWidth(ui::widthForChars(ED_NOTEAGE, 40));
    CB_MKDAGE = Riga_scelta(fa, ga, "CB_MKDAGE", "Report MKD", Si_no);
    testa->addWidget(ga, 1);

    dxPC_DATI = new ui::PageControl(pagina, QStringLiteral("dxPC_DATI"));
    Pagina_dati()->addWidget(dxPC_DATI, 1);
    // Makes an empty named page and adds it to the given page control. It is used for the outer
    // pages and for the inner ones of the make-up artist.
    const auto nuova_pagina = [](ui::PageControl *pc, const char *nome, const char *titolo) {
        auto *p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        pc->addPage(p, QString::fromUtf8(titolo));
        return p;
    };
    // The customer.
    dxTS_CL = nuova_pagina(dxPC_DATI, "dxTS_CL", "Cliente");
    auto *fc = new QFormLayout(dxTS_CL);
    ED_CLIENTE = Riga_testo(fc, dxTS_CL, "ED_CLIENTE", "Ragione sociale", 30);
    Pulsante_ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il cliente", [this] { BTR_CLIENTEClick(); });
    LB_D_MCSS = Riga_etichetta(fc, dxTS_CL, "LB_D_MCSS", "Codice");
    LB_D_INDIRIZZO = Riga_etichetta(fc, dxTS_CL, "LB_D_INDIRIZZO", "Indirizzo");
    LB_D_TELEFONI = Riga_etichetta(fc, dxTS_CL, "LB_D_TELEFONI", "Telefoni");
    LB_D_SCADUTO = Riga_etichetta(fc, dxTS_CL, "LB_D_SCADUTO", "Saldo Contabile");
    for (QLabel *l : {LB_D_INDIRIZZO, LB_D_TELEFONI, LB_D_SCADUTO})
        l->setMinimumWidth(ui::widthForChars(ED_CLIENTE, 36));
    // A bold title on a row of its own. Adding the label without a field makes it span both
    // columns of the form layout.
    const auto gruppo = [fc](const char *titolo) {
        auto *l = new QLabel(QString::fromUtf8(titolo), fc->parentWidget());
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        fc->addRow(l);
    };
    gruppo("Riferimento Fattura");
    AE_NFAT = Riga_numero(fc, dxTS_CL, "AE_NFAT", "numero");
    AE_NFAT->setMaxLength(6);
    ME_DFAT = Riga_data(fc, dxTS_CL, "ME_DFAT", "data");
    gruppo("Tipo di Pagamento per Fatturazione");
    AE_PAGAMENTO = Riga_numero(fc, dxTS_CL, "AE_PAGAMENTO", "codice");
    AE_PAGAMENTO->setMaxLength(3);
    Pulsante_ricerca(AE_PAGAMENTO, "BTR_PAGAMENTO", "Ricerca il pagamento", [this] { BTR_PAGAMENTOClick(); });
    LB_D_PAGAMENTO = Riga_etichetta(fc, dxTS_CL, "LB_D_PAGAMENTO", "descrizione");
    LB_D_PAGAMENTO->setMinimumWidth(ui::widthForChars(ED_CLIENTE, 30));
    gruppo("Promozione Commerciale da Fatturare");
    ED_ARTICOLO = Riga_testo(fc, dxTS_CL, "ED_ARTICOLO", "Articolo", 20);
    Pulsante_ricerca(ED_ARTICOLO, "BTR_ARTICOLO", "Ricerca l'articolo", [this] { BTR_ARTICOLOClick(false); });
    LB_D_ARTICOLO = Riga_etichetta(fc, dxTS_CL, "LB_D_ARTICOLO", "Descrizione");
    AE_IMPDAFAT = Riga_numero(fc, dxTS_CL, "AE_IMPDAFAT", "Importo", 2);
    gruppo("Altra Promozione da non Fatturare");
    ED_ARTOMA = Riga_testo(fc, dxTS_CL, "ED_ARTOMA", "Articolo ", 20);
    Pulsante_ricerca(ED_ARTOMA, "BTR_ARTOMA", "Ricerca l'articolo", [this] { BTR_ARTICOLOClick(true); });
    LB_D_ARTOMA = Riga_etichetta(fc, dxTS_CL, "LB_D_ARTOMA", "Descrizione ");
    AE_IMPNOFAT = Riga_numero(fc, dxTS_CL, "AE_IMPNOFAT", "Importo ", 2);
    for (QLabel *l : {LB_D_ARTICOLO, LB_D_ARTOMA})
        l->setMinimumWidth(ui::widthForChars(ED_CLIENTE, 36));
    ui::arrangeRows(fc, 2, ui::kTargetScreen.width() - 120);

    // The make-up artist and its inner pages.
    dxTS_TR = nuova_pagina(dxPC_DATI, "dxTS_TR", "Truccatore");
    auto *vt = new QVBoxLayout(dxTS_TR);
    auto *ft = new QFormLayout;
    vt->addLayout(ft);
    ED_NOMETRU = Riga_testo(ft, dxTS_TR, "ED_NOMETRU", "Truccatore", 30);
    Pulsante_ricerca(ED_NOMETRU, "BTR_CODTRU", "Ricerca il truccatore", [this] { BTR_CODTRUClick(); });
    LB_D_CODTRU = Riga_etichetta(ft, dxTS_TR, "LB_D_CODTRU", "Codice");
    LB_D_TEL_TRU = Riga_etichetta(ft, dxTS_TR, "LB_D_TEL_TRU", "Telefono");
    LB_D_TEL_TRU->setMinimumWidth(ui::widthForChars(ED_NOMETRU, 44));
    CB_MOTIVO = new QComboBox(dxTS_TR);
    CB_MOTIVO->setObjectName(QStringLiteral("CB_MOTIVO"));
    // Editable, so the archive of reasons only offers suggestions: whatever text stands in the
    // combo is saved, up to the 100 characters set on its line edit.
    CB_MOTIVO->setEditable(true);
    CB_MOTIVO->lineEdit()->setMaxLength(100);
    CB_MOTIVO->setMinimumWidth(ui::widthForChars(ED_NOMETRU, 44));
    ft->addRow(QStringLiteral("Motivo"), CB_MOTIVO);
    CB_MKDTRU = Riga_scelta(ft, dxTS_TR, "CB_MKDTRU", "Report MKD", Si_no);
    ui::arrangeRows(ft, 2, ui::kTargetScreen.width() - 120);
    dxTS_TRUDATI = new ui::PageControl(dxTS_TR, QStringLiteral("dxTS_TRUDATI"));
    vt->addWidget(dxTS_TRUDATI, 1);
    dxTS_VI = nuova_pagina(dxTS_TRUDATI, "dxTS_VI", "Info Viaggio");
    auto *fv = new QFormLayout(dxTS_VI);
    CB_TIPOTRA = Riga_scelta(fv, dxTS_VI, "CB_TIPOTRA", "Tipo", Tipi_viaggio);
    ED_NOTETRA = Riga_testo(fv, dxTS_VI, "ED_NOTETRA", "Note", 100);
    ED_NOTETRA->setMinimumWidth(ui::widthForChars(ED_NOTETRA, 50));
    CB_PRENOTATRA = Riga_scelta(fv, dxTS_VI, "CB_PRENOTATRA", "Se da prenotare", Si_no);
    AE_COSTOTRA = Riga_numero(fv, dxTS_VI, "AE_COSTOTRA", "Costo", 2);
    CB_RICTRA = Riga_scelta(fv, dxTS_VI, "CB_RICTRA", "Ricevuta fattura", Si_no);
    dxTS_AL = nuova_pagina(dxTS_TRUDATI, "dxTS_AL", "Info Albergo");
    auto *fl = new QFormLayout(dxTS_AL);
    ED_NOMEALB = Riga_testo(fl, dxTS_AL, "ED_NOMEALB", "Albergo", 60);
    ED_NOMEALB->setMinimumWidth(ui::widthForChars(ED_NOMEALB, 40));
    Pulsante_ricerca(ED_NOMEALB, "BTR_CODALB", "Ricerca l'albergo", [this] { BTR_CODALBClick(); });
    LB_D_ALBERGO = Riga_etichetta(fl, dxTS_AL, "LB_D_ALBERGO", "Codice");
    LB_D_IND_ALB = Riga_etichetta(fl, dxTS_AL, "LB_D_IND_ALB", "Indirizzo");
    LB_D_IND_ALB->setMinimumWidth(ui::widthForChars(ED_NOMEALB, 40));
    LB_D_TEL_ALB = Riga_etichetta(fl, dxTS_AL, "LB_D_TEL_ALB", "Telefoni");
    LB_D_TEL_ALB->setMinimumWidth(ui::widthForChars(ED_NOMEALB, 40));
    ED_NOTEALB = Riga_testo(fl, dxTS_AL, "ED_NOTEALB", "Note", 100);
    ED_NOTEALB->setMinimumWidth(ui::widthForChars(ED_NOTEALB, 50));
    AE_NOTTI = Riga_numero(fl, dxTS_AL, "AE_NOTTI", "Notti");
    AE_NOTTI->setMaxLength(3);
    AE_COSTOALB = Riga_numero(fl, dxTS_AL, "AE_COSTOALB", "Costo", 2);
    CB_RICALB = Riga_scelta(fl, dxTS_AL, "CB_RICALB", "Ricevuta fattura", Si_no);
    CB_PRENOTAALB = Riga_scelta(fl, dxTS_AL, "CB_PRENOTAALB", "Se da prenotare", Si_no);
    dxTS_CO = nuova_pagina(dxTS_TRUDATI, "dxTS_CO", "Nota Spese e Compenso");
    dxTS_CB = nuova_pagina(dxTS_TRUDATI, "dxTS_CB", "Prodotti venduti");
    // Called once dxTS_CO and dxTS_CB exist, because the two grids and their layouts are created
    // inside those pages.
    Costruisci_griglie();
    // The notes.
    dxTS_NO = nuova_pagina(dxPC_DATI, "dxTS_NO", "Note");
    auto *vn = new QVBoxLayout(dxTS_NO);
    MZ_NOTE = new QPlainTextEdit(dxTS_NO);
    MZ_NOTE->setObjectName(QStringLiteral("MZ_NOTE"));
    vn->addWidget(MZ_NOTE);
    // Negative input is switched off for these fields. The cast is unchecked, so only a field that
    // really is a ui::AlignEdit may be added to the list.
    for (QLineEdit *e : {AE_COSTOTRA, AE_COSTOALB, AE_IMPDAFAT, AE_IMPNOFAT, AE_NOTTI, AE_NFAT, AE_PAGAMENTO})
        static_cast<ui::AlignEdit *>(e)->setNegativo(false);
}

// Sets up the expense grid with its totals and the products grid. Both use the same pattern: PUNTA
// ties a row to its stored record, ELIMINATO marks a row as deleted while it stays in the table,
// and canEdit closes the marked rows.
void TFM_GESTRA::Costruisci_griglie()
{
    auto *vc = new QVBoxLayout(dxTS_CO);
    DBG_COS = new ui::WorkGrid(dxTS_CO, QStringLiteral("DBG_COS"));
    {
        const QString n = QStringLiteral("DBG_COS");
        std::vector<ui::GridColumn> cc{DocumentForm::Colonna_griglia(n, "TIPO", "descrizione", 300, 'C'),
                                       DocumentForm::Colonna_griglia(n, "IMPORTO", "importo", 110, 'N'),
                                       DocumentForm::Colonna_griglia(n, "DATA", "data", 90, 'D'),
                                       DocumentForm::Colonna_griglia(n, "ELIMINATO", "eliminato", 10, 'N')};
        // The indexes below follow the order of the columns just listed, so a column inserted in
        // the middle moves them all.
        cc[0].maxLength = 50;
        cc[1].decimals = 2;
        cc[1].getText = [](const QVariant &v) { return importoTesto(v.toDouble()); };
        cc[2].alignment = Qt::AlignCenter;
        cc[2].inputMask = QStringLiteral("99.99.9999; ");
        // The mark must be among the columns' fields but is no data for the user, so its column is
        // hidden.
        cc[3].visible = false;
        DBG_COS->setColumns(std::move(cc));
    }
    DBG_COS->currentCellColor = QColor(ui::kColorMoneyGreen);
    // A record number of 0 or past the end is a row still to be created and may be edited. For an
    // existing row the buffer is moved to it to read the mark, so the buffer's position changes
    // with each question.
    DBG_COS->canEdit = [this](uint32_t r, const QString &) {
        Tabella &b = m->viaggio.Buffer();
        if (r == 0 || r > b.RecCount())
            return true;
        b.Go(r);
        return b.GetInteger("ELIMINATO") != 1;
    };
    // Runs when an edited cell is confirmed: returning false refuses the value, and the text may
    // be rewritten in both cases. The description column accepts anything.
    DBG_COS->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo == u"IMPORTO")
            return valoreCella(testo, 2);
        if (campo == u"DATA") {
            // An untouched date mask leaves only its dots: "  .  .    " trimmed is ".  .". Both
            // that and an empty text count as no date and are accepted.
            if (testo.trimmed().isEmpty() || testo.trimmed() == QStringLiteral(".  ."))
                return true;
            const QString completa = Completa_data(testo);
            if (!Controllo_data(completa, false, false)) {
                // The message is composed before the text is replaced below; afterwards the wrong
                // date as typed would be lost.
                const QString errore =
                    QStringLiteral("ATTENZIONE !\n\n") + testo + QStringLiteral(" non è una data valida");
                // The editor goes back to the cell's value.
                Tabella &b = m->viaggio.Buffer();
                // Stays invalid for a row not yet in the buffer or for a cell without a date, and
                // the editor then goes back to empty.
                QDate prima;
                if (r >= 1 && r <= b.RecCount()) {
                    b.Go(r);
                    prima = b.GetDate("DATA");
                }
                testo = prima.isValid() ? prima.toString(QStringLiteral("dd.MM.yyyy")) : QString();
                Mostra_messaggio(errore);
                return false;
            }
            // The completed form replaces what was typed, so the cell receives the same date that
            // was checked.
            testo = completa;
            return true;
        }
        return true;
    };
    // PUNTA 0 says that the row has no stored record yet. Loading writes the real record number
    // there and saving passes it back, which is how new and existing expenses are told apart.
    DBG_COS->newRow = [](Table &t) {
        t.Replace("PUNTA", R_INTEGER, 0.0);
        t.Replace("ELIMINATO", R_INTEGER, 0.0);
    };
    // Rows stay in the table and are only marked. Saving needs them, because a deleted expense
    // reaches Salva as a row with its record number and the deleted flag.
    DBG_COS->removable = false;
    DBG_COS->onRecordChanged = [this](uint32_t) { Aggiorna_totali(); };
    vc->addWidget(DBG_COS, 1);
    auto *fc = new QFormLayout;
    vc->addLayout(fc);
    AE_IMPRIC = Riga_numero(fc, dxTS_CO, "AE_IMPRIC", "Totale Nota Spese", 2);
    // A computed field: Aggiorna_totali fills it from the grid, so it takes no input.
    AE_IMPRIC->setEnabled(false);
    AE_IMPTRA = Riga_numero(fc, dxTS_CO, "AE_IMPTRA", "Compenso Netto", 2);
    AE_IMPTRA->setNegativo(false);
    PN_DAPAGARE = Riga_etichetta(fc, dxTS_CO, "PN_DAPAGARE", "TOTALE");
    PN_DAPAGARE->setMinimumWidth(ui::widthForChars(AE_IMPTRA, 14));
    CB_SEPAGATO = Riga_scelta(fc, dxTS_CO, "CB_SEPAGATO", "PAGATO", Si_no);
    ui::arrangeRows(fc, 4);
    // The total to pay includes the fee, so it follows each keystroke. Aggiorna_totali writes
    // other widgets and not this one, so the signal does not start itself again.
    QObject::connect(AE_IMPTRA, &QLineEdit::textChanged, this, [this] { Aggiorna_totali(); });

    auto *va = new QVBoxLayout(dxTS_CB);
    DBG_ART = new ui::WorkGrid(dxTS_CB, QStringLiteral("DBG_ART"));
    {
        const QString n = QStringLiteral("DBG_ART");
        std::vector<ui::GridColumn> cc{DocumentForm::Colonna_griglia(n, "CODICE", "codice", 170, 'C'),
                                       DocumentForm::Colonna_griglia(n, "DESC", "descrizione", 360, 'C'),
                                       DocumentForm::Colonna_griglia(n, "PREZZO", "prezzo", 110, 'N'),
                                       DocumentForm::Colonna_griglia(n, "QTA", "qtà", 80, 'N'),
                                       DocumentForm::Colonna_griglia(n, "ELIMINATO", "eliminato", 10, 'N')};
        cc[0].upperCase = true;
        cc[0].maxLength = 20;
        // The description belongs to the article and is filled in when a code is chosen, so it
        // cannot be typed.
        cc[1].readOnly = true;
        cc[2].maxLength = 15;
        cc[2].decimals = 4;
        cc[2].getText = [](const QVariant &v) {
            return Formatta_picture(v.toDouble(),
                                    {.picture = QStringLiteral("@ZE 999.999.999,9999"), .decimali = 4, .strip = true});
        };
        cc[3].maxLength = 5;
        cc[3].decimals = 3;
        cc[3].getText = [](const QVariant &v) {
            return Formatta_picture(v.toDouble(),
                                    {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
        };
        cc[4].visible = false;
        DBG_ART->setColumns(std::move(cc));
    }
    DBG_ART->currentCellColor = QColor(ui::kColorMoneyGreen);
    // Same rule as in the expense grid, except that the description is refused first, even on a
    // new row.
    DBG_ART->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m->truarve;
        if (campo == u"DESC")
            return false;
        if (r == 0 || r > b.RecCount())
            return true;
        b.Go(r);
        return b.GetInteger("ELIMINATO") != 1;
    };
    // Price and quantity are checked as plain numbers. A code goes through the article list, and
    // the choice also fills the description and the price of the row.
    DBG_ART->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo == u"PREZZO")
            return valoreCella(testo, 4);
        if (campo == u"QTA")
            return valoreCella(testo, 3);
        if (campo != u"CODICE")
            return true;
        Tabella &a = m->articoli;
        Parametri_lista_articoli p;
        p.codice = testo.trimmed();
        const int scelto = Apri_lista_articoli(a, p);
        // Nothing chosen, or no row to write the article's data into: the code is refused and the
        // row keeps its values.
        if (scelto == 0 || r == 0 || r > m->truarve.RecCount())
            return false;
        // The list may answer with a negative number; its absolute value is the record.
        a.Go(uint32_t(std::abs(scelto)));
        Tabella &b = m->truarve;
        b.Go(r);
        // Validation hands back only the text of the code cell, so the other two fields are
        // written straight into the row here.
        b.ReplaceString("DESC", a.GetTrimString("DESC"));
        // The price comes from the customer's price list: with listino 3 the field read is
        // PREZZO_3. A customer chosen later does not change prices already in the grid.
        b.ReplaceDouble("PREZZO", a.GetDouble(QStringLiteral("PREZZO_%1").arg(m->listino).toStdString()));
        b.Commit();
        // The code goes back as the archive has it, in upper case, whatever part of it was typed
        // to open the list.
        testo = a.GetTrimString("CODICE").toUpper();
        return true;
    };
    DBG_ART->newRow = [](Table &t) {
        t.Replace("PUNTA", R_INTEGER, 0.0);
        t.Replace("ELIMINATO", R_INTEGER, 0.0);
    };
    DBG_ART->removable = false;
    va->addWidget(DBG_ART, 1);
    // The frame sends line keys to Tasto_righe for the expense grid only, so this grid gets its
    // own handler; inputKeyDown calls it directly.
    DBG_ART->onKeyDown = [this](QKeyEvent *e) { return Tasti_griglia(DBG_ART, e); };
}

// Creates the products work table. PUNTA and ELIMINATO have the same meaning as in the expense
// buffer, and DESC is for display: it is read from the article on loading and is not passed on
// when saving.
bool TFM_GESTRA::Crea_tabelle_lavoro()
{
    return Apri_tabella_lavoro(m->truarve, QStringLiteral("_TRUARVE.DBF"),
                               {{"NUMERO", 'N', 6, 0},
                                {"CODICE", 'C', 20, 0},
                                {"PREZZO", 'N', 15, 4},
                                {"QTA", 'N', 13, 3},
                                {"DESC", 'C', 90, 0},
                                {"PUNTA", 'N', 6, 0},
                                {"ELIMINATO", 'N', 1, 0}});
}

// Opens the trip with its expense grid first, then the archives the lookups use. The first failure
// stops the opening and is returned to the caller.
bool TFM_GESTRA::Apri_tabelle()
{
    Stato &s = *m;
    if (!Apri_documento(DBG_COS, s.viaggio))
        return false;
    if (!Apri_archivi(false, {&s.clienti, &s.agenti, &s.articoli, &s.condpag, &s.nomi, &s.albe, &s.moti}, {},
                      s.catalogo, true))
        return false;
    // The closing step keeps a reference to the Stato, so it has to run while the form still owns
    // it. An archive added to Stato and opened above must be added to this list too.
    Alla_chiusura(DBG_ART, [&s] {
        for (Tabella *t :
             {&s.truarve, &s.clienti, &s.agenti, &s.articoli, &s.condpag, &s.nomi, &s.albe, &s.moti, &s.catalogo})
            t->Close();
    });
    return true;
}

// Reads the causal for orders and refills the list of reasons.
void TFM_GESTRA::Leggi_opzioni()
{
    // M_GESTRA.ini [ATTIVA] "CAUSALE X ORDINE": the causal of generated orders.
    const QString file = File_opzioni("M_GESTRA.ini", "Trasferte.ini", true);
    IniFile ini;
    // A missing file, a file that cannot be read and a missing key all give 0, which switches
    // order generation off.
    m->causale_ordine = !file.isEmpty() && ini.load(file.toStdString())
                            ? ini.readInteger(QStringLiteral("ATTIVA"), QStringLiteral("CAUSALE X ORDINE"), 0)
                            : 0;
    CB_MOTIVO->clear();
    // The blank item comes first so that a trip can be left without a reason.
    CB_MOTIVO->addItem(QString());
    Tabella &t = m->moti;
    t.Refresh();
    if (t.IsOpen()) {
        // The reasons are listed in the order of the first index; deleted records and blank texts
        // are left out.
        t.SetOrder(1);
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (!t.IsDeleted() && !t.GetTrimString("MOTIVO").isEmpty())
                CB_MOTIVO->addItem(t.GetTrimString("MOTIVO"));
    }
}

// The frame works with one line grid, and here it is the expense grid. The products grid has to be
// attached, cleared and given its keys by this form.
ui::WorkGrid *TFM_GESTRA::Griglia() const
{
    return DBG_COS;
}

// Returns the form to an empty new trip. The argument is ignored, so the reset is always complete.
// The order is: release the grids, empty the tables, clear fields and Stato, then attach the grids
// again and compute the totals.
void TFM_GESTRA::Azzera_variabili(bool)
{
    Stato &s = *m;
    // Open editors are dropped and the grids detached before the tables are emptied, so that no
    // grid is left showing rows that are about to disappear.
    for (ui::WorkGrid *g : {DBG_COS, DBG_ART}) {
        g->cancelEditor();
        g->attachTable(nullptr);
    }
    s.viaggio.Nuovo();
    if (s.truarve.IsOpen())
        s.truarve.Zap();
    Pulisci_campi(ME_DATA, true, true);
    ME_DATAINI->setDateText(ui::DateEdit::kEmpty);
    ME_DATAFIN->setDateText(ui::DateEdit::kEmpty);
    ME_DFAT->setDateText(ui::DateEdit::kEmpty);
    CB_MOTIVO->setEditText(QString());
    MZ_NOTE->clear();
    for (QLabel *l : {PN_DAPAGARE})
        l->clear();
    // Number and date were locked if a stored trip was on screen; a new one needs them writable,
    // and a typed number can also recall a trip.
    AE_NUMERO->setReadOnly(false);
    ME_DATA->setReadOnly(false);
    // Cleared together with the names below. A name left behind without its record, or the
    // reverse, would make Uscita_campo misjudge whether a field has changed.
    s.cliente = s.agente = s.pagamento = s.articolo = s.omaggio = 0;
    s.mmcc = s.ssss = 0;
    s.listino = 1;
    s.nome_cliente.clear();
    s.nome_agente.clear();
    s.codtru.clear();
    s.nome_tru.clear();
    s.albergo.clear();
    s.nome_alb.clear();
    s.totale_spese = 0;
    // The number shown is the one available at this moment, read after Nuovo; it goes into the
    // status text and not into the number field.
    s.modo = QStringLiteral(" Inserimento. N° Trasferta : ") + QString::number(s.viaggio.Numero_disponibile());
    Stato_nuovo(DBG_COS, s.viaggio.Buffer(), s.modo);
    // The frame's Stato_nuovo receives only the expense grid and its buffer, so the products grid
    // is attached here.
    DBG_ART->attachTable(&s.truarve);
    SB_INFO->setPanelText(1, QString());
    TB_GENERA->setVisible(false);
    dxPC_DATI->setCurrentPage(dxTS_CL);
    dxTS_TRUDATI->setCurrentPage(dxTS_VI);
    Aggiorna_totali();
    ME_DATA->setFocus();
}

// Adds up the expenses, then shows the sum and the amount to pay. It walks the whole buffer and
// leaves it on the last record, so no caller may count on the current row afterwards.
void TFM_GESTRA::Aggiorna_totali()
{
    Tabella &b = m->viaggio.Buffer();
    double totale = 0;
    if (b.IsOpen())
        for (uint32_t r = 1; r <= b.RecCount(); ++r) {
            b.Go(r);
            // Rows marked in ELIMINATO are still in the buffer and have to be skipped. Rounding at
            // each addition keeps binary remainders from building up over many rows.
            if (!b.IsDeleted() && b.GetInteger("ELIMINATO") != 1)
                totale = Arrotonda(2, totale + b.GetDouble("IMPORTO"));
        }
    m->totale_spese = totale;
    AE_IMPRIC->setText(
        Formatta_picture(totale, {.picture = QStringLiteral("@ZE 999999999999,99"), .decimali = 2}).trimmed());
    // Fee plus expenses: with expenses of 10.10 and 20.25 the sum is 30.35, and a fee of 100 gives
    // 130.35 to pay.
    const double dapagare = Arrotonda(2, Stringa_in_numero(AE_IMPTRA->text()) + totale);
    PN_DAPAGARE->setText(
        Formatta_picture(dapagare, {.picture = QStringLiteral("@ZE 999.999,99"), .decimali = 2}).trimmed());
}

// Loads a trip by its record in the archive. Record 0 and a failed read both end in an empty new
// trip, so the form is never left half filled.
void TFM_GESTRA::Carica_dati(uint32_t record)
{
    if (record == 0) {
        Azzera_variabili(true);
        return;
    }
    Stato &s = *m;
    // The grids let go of their tables before the load; Mostra_trasferta attaches them again once
    // the new rows are in.
    DBG_COS->attachTable(nullptr);
    DBG_ART->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Dati in corso ..."));
    SB_INFO->setPanelText(1, QString());
    // No saving while the data is being replaced; Mostra_trasferta enables the button again at its
    // end.
    TB_CONF->setEnabled(false);
    ui::BusyCursor attesa;
    if (!s.viaggio.Carica_record(record)) {
        Azzera_variabili(true);
        return;
    }
    Mostra_trasferta();
}

// Copies the trip held by viaggio into the widgets, then resolves each stored code through the
// same Dati_ methods that the lookups use. Carica_dati and the number typed in AE_NUMERO both end
// here, after viaggio has read the trip.
void TFM_GESTRA::Mostra_trasferta()
{
    Stato &s = *m;
    const Dati_trasferta &d = s.viaggio.Dati();
    // From here on the form counts as showing a stored trip, so leaving the number field no longer
    // searches for one.
    Caricato = true;
    AE_NUMERO->setText(numeroCampo(d.numero));
    ME_DATA->setDate(d.data);
    // The state is stored as a letter; an empty or unknown one shows the first item.
    CB_STATO->setCurrentIndex(voceLettera(Stati, d.stato));
    ME_DATAINI->setDate(d.dataini);
    ME_DATAFIN->setDate(d.datafin);
    ED_NOTEAGE->setText(d.noteage);
    CB_MKDAGE->setCurrentIndex(voceSiNo(d.mkdage));
    // Set as text and not as a selection, since the stored reason need not be in the list any
    // more.
    CB_MOTIVO->setEditText(d.motivo);
    CB_MKDTRU->setCurrentIndex(voceSiNo(d.mkdtru));
    CB_TIPOTRA->setCurrentIndex(voceLettera(Tipi_viaggio, d.tipotra));
    ED_NOTETRA->setText(d.notetra);
    CB_PRENOTATRA->setCurrentIndex(voceSiNo(d.prenotatra));
    AE_COSTOTRA->setText(numeroCampo(d.costotra, 2));
    CB_RICTRA->setCurrentIndex(voceSiNo(d.rictra));
    ED_NOTEALB->setText(d.notealb);
    AE_NOTTI->setText(numeroCampo(d.notti));
    AE_COSTOALB->setText(numeroCampo(d.costoalb, 2));
    CB_RICALB->setCurrentIndex(voceSiNo(d.ricalb));
    CB_PRENOTAALB->setCurrentIndex(voceSiNo(d.prenotaalb));
    AE_IMPTRA->setText(numeroCampo(d.imptra, 2));
    CB_SEPAGATO->setCurrentIndex(voceSiNo(d.sepagato));
    AE_NFAT->setText(numeroCampo(d.nfat));
    ME_DFAT->setDate(d.dfat);
    AE_IMPDAFAT->setText(numeroCampo(d.impdafat, 2));
    AE_IMPNOFAT->setText(numeroCampo(d.impnofat, 2));
    MZ_NOTE->setPlainText(d.note);
    // The names of the codes stored; a code no longer on file is told.
    if (d.codage > 0) {
        if (Record_valido(s.agenti, d.codage))
            Dati_agente(uint32_t(d.codage));
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente inesistente"));
        // Set again outside the check, so that the stored number is visible even when the agent is
        // no longer on file.
        LB_D_CODAGE->setText(etichettaAgente(d.codage));
    }
    s.clienti.Refresh();
    s.clienti.SetOrder(1);
    // The key is made of both parts, each padded with spaces to four places: 12 and 345 are sought
    // as "  12 345". A hit on a deleted record does not count.
    if (d.mmcc > 0 && s.clienti.Seek(Numero_con_spazi(d.mmcc, 4) + Numero_con_spazi(d.ssss, 4)) &&
        !s.clienti.IsDeleted())
        Dati_cliente(s.clienti.RecNo(), false);
    else if (d.mmcc > 0 && d.ssss > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    if (d.pagamento > 0) {
        AE_PAGAMENTO->setText(QString::number(d.pagamento));
        // The search takes the number and returns the description in the same structure, which is
        // why it is a named variable.
        Numero_cercato p{.numero = d.pagamento, .tabella = &s.condpag};
        if (Cerca_pagamento(p) > 0) {
            s.pagamento = uint32_t(d.pagamento);
            LB_D_PAGAMENTO->setText(p.descrizione);
        } else {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
        }
    }
    Codice_cercato tru{.codice = d.codtru, .tabella = &s.nomi};
    if (!d.codtru.isEmpty()) {
        if (const int r = Cerca_truccatore(tru); r > 0)
            Dati_truccatore(uint32_t(r));
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Truccatore inesistente"));
    }
    QString nome, codice;
    if (!d.albergo.isEmpty()) {
        // The 1 looks the hotel up by its stored code; Uscita_campo passes 2 to look it up by the
        // typed name.
        if (const int r = Trova_albergo(d.albergo, nome, codice, 1, &s.albe, true); r > 0)
            Dati_albergo(uint32_t(r));
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Albergo inesistente"));
    }
    // One pass for each promotion, false for the invoiced article and true for the one not
    // invoiced. The code is shown before it is looked up, so an article no longer on file stays
    // readable.
    for (auto [omaggio, codice_art] : {std::pair{false, d.articolo}, std::pair{true, d.artoma}}) {
        (omaggio ? ED_ARTOMA : ED_ARTICOLO)->setText(codice_art);
        if (codice_art.isEmpty())
            continue;
        if (const uint32_t r = Archivi_documento::Record_codice(s.articoli, codice_art))
            Dati_articolo(omaggio, r);
        else
            Mostra_messaggio(omaggio ? QStringLiteral("ATTENZIONE ! Articolo Promozione Omaggio inesistente")
                                     : QStringLiteral("ATTENZIONE ! Articolo Promozione inesistente"));
    }
    // The lines into their work tables.
    Tabella &b = s.viaggio.Buffer();
    b.Zap();
    for (const Spesa_trasferta &x : s.viaggio.Spese()) {
        b.AppendBlank();
        b.ReplaceDouble("NUMERO", d.numero);
        b.ReplaceString("TIPO", x.tipo);
        b.ReplaceDouble("IMPORTO", x.importo);
        b.ReplaceDate("DATA", x.data);
        // Keeps the link to the stored expense; TB_CONFClick reads it back so that Salva can tell
        // which record the row came from.
        b.ReplaceDouble("PUNTA", x.record);
        b.Commit();
    }
    Tabella &a = s.truarve;
    a.Zap();
    for (const Prodotto_trasferta &x : s.viaggio.Prodotti()) {
        a.AppendBlank();
        a.ReplaceDouble("NUMERO", d.numero);
        a.ReplaceString("CODICE", x.codice);
        a.ReplaceDouble("PREZZO", x.prezzo);
        a.ReplaceDouble("QTA", x.qta);
        // Only code, price and quantity come with the trip, so the description is taken from the
        // article as it is today and stays empty if the article is gone. The price is the stored
        // one.
        if (const uint32_t r = Archivi_documento::Record_codice(s.articoli, x.codice)) {
            s.articoli.Go(r);
            a.ReplaceString("DESC", s.articoli.GetTrimString("DESC"));
        }
        a.ReplaceDouble("PUNTA", x.record);
        a.Commit();
    }
    // Attached once both tables are complete, so the grids do not follow the rows one by one while
    // they are added.
    DBG_COS->attachTable(&b);
    DBG_ART->attachTable(&a);
    // For a stored trip number and date are fixed; Azzera_variabili frees them again.
    AE_NUMERO->setReadOnly(true);
    ME_DATA->setReadOnly(true);
    // A trip held by another user can still be read and browsed, but the buttons that delete, save
    // or make an order are hidden.
    const bool libero = !s.viaggio.Sola_lettura();
    TB_PREV->setVisible(true);
    TB_NEXT->setVisible(true);
    TB_ELIMINA->setVisible(libero);
    TB_CONF->setVisible(libero);
    TB_CONF->setEnabled(true);
    // Three conditions together: the trip is not locked, a causal is configured, and the
    // Genera_ordine hook has been set. TB_GENERAClick tests the visibility again.
    TB_GENERA->setVisible(libero && m->causale_ordine > 0 && Genera_ordine);
    s.modo = (libero ? QStringLiteral(" Modifica") : QStringLiteral(" Trasferta bloccata da altro utente")) +
             QStringLiteral(" - ") + s.nome_cliente;
    SB_INFO->setPanelText(0, s.modo);
    SB_INFO->setPanelText(1, QStringLiteral(" Trasferta n° ") + QString::number(d.numero) + QStringLiteral(" del ") +
                                 Data_testo(d.data));
    Aggiorna_totali();
    // The focus is moved by the program and not by the user, so the frame is told to skip the exit
    // handling of the field being left.
    Salta_uscita = true;
    ED_NOTEAGE->setFocus();
}

// Takes over a customer record. With interattiva the customer has just been chosen: a blocked one
// is refused, the payment is proposed and the balance checked. Without it a stored trip is being
// shown, and only the customer's data is displayed.
void TFM_GESTRA::Dati_cliente(uint32_t record, bool interattiva)
{
    Stato &s = *m;
    Tabella &c = s.clienti;
    c.Go(record);
    // Two asterisks in NOTE2 block new documents for the customer. The test is limited to a fresh
    // choice, so trips already stored for such a customer still open.
    if (interattiva && c.GetTrimString("NOTE2") == u"**") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile emettere Documenti per questo cliente"));
        s.cliente = 0;
        s.mmcc = s.ssss = 0;
        s.listino = 1;
        s.nome_cliente.clear();
        ED_CLIENTE->clear();
        for (QLabel *l : {LB_D_INDIRIZZO, LB_D_TELEFONI, LB_D_SCADUTO, LB_D_MCSS})
            l->clear();
        SB_INFO->setPanelText(0, s.modo);
        ED_CLIENTE->setFocus();
        return;
    }
    s.cliente = record;
    s.mmcc = c.GetLong("MMCC");
    s.ssss = c.GetLong("SSSS");
    const int listino = c.GetInteger("LISTINO");
    // Anything outside 1 to 7 falls back to the first price list, so that the PREZZO_ field name
    // built from it is always one of those seven.
    s.listino = listino >= 1 && listino <= 7 ? listino : 1;
    ED_CLIENTE->setText(c.GetTrimString("RAG_SOC"));
    // Taken from the widget and not from the record, so that the later comparison is made on
    // exactly the text the field shows.
    s.nome_cliente = ED_CLIENTE->text().trimmed().toUpper();
    LB_D_MCSS->setText(QStringLiteral(" / ") + Numero_con_zeri(s.mmcc, 4) + u' ' + Numero_con_zeri(s.ssss, 4));
    // Joins the filled fields, each with its prefix and a dash after it; blank ones are skipped.
    // With ultimo_nudo the last listed field gets no dash: "Via Roma 1", "00100", "Roma" and "RM"
    // give "Via Roma 1 - 00100 - Roma - RM".
    const auto parti = [&c](std::initializer_list<std::pair<const char *, const char *>> campi, bool ultimo_nudo) {
        QString t;
        size_t i = 0;
        for (auto [campo, prefisso] : campi) {
            const QString v = c.GetTrimString(campo);
            ++i;
            if (!v.isEmpty())
                t += QString::fromLatin1(prefisso) + v +
                     (ultimo_nudo && i == campi.size() ? QString() : QStringLiteral(" - "));
        }
        return t;
    };
    LB_D_INDIRIZZO->setText(parti({{"INDIRIZZO", ""}, {"CAP", ""}, {"LOCALITA", ""}, {"PROVINCIA", ""}}, true));
    LB_D_TELEFONI->setText(
        parti({{"TELUFF", "Tel. "}, {"TELEFONO", "Tel. "}, {"CELLULARE", "Cell. "}, {"TELEFAX", "Fax "}}, true));
    if (interattiva) {
        // The customer's payment terms, else the warehouse's.
        Tabella &mag = s.viaggio.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        // The first code that is positive and on file wins and ends the loop. If neither is found,
        // the payment already in the field is left as it is.
        for (const int numero : {c.GetInteger("COD_PAG"), mag.GetInteger("CODPAGAME")}) {
            Numero_cercato p{.numero = numero, .tabella = &s.condpag};
            if (numero > 0 && Cerca_pagamento(p) > 0) {
                s.pagamento = uint32_t(numero);
                AE_PAGAMENTO->setText(QString::number(numero));
                LB_D_PAGAMENTO->setText(p.descrizione);
                break;
            }
        }
        // The credit check shows the balance; its answer is not used.
        const QString scaduto = mag.GetTrimString("SCADUTO").toUpper();
        const Esito_fido fido = Controllo_fido_cliente(
            {.clienti = &c,
             .record = int(record),
             .anno_lavoro = Sessione_corrente().Anno_lavoro,
             .giorni_tolleranza = mag.GetInteger("GGRIBA"),
             .massimo_aperte = mag.GetInteger("NUMDOCAPE"),
             .data_riferimento = ME_DATA->text(),
             .modo = scaduto.size() == 1 && QStringLiteral("SMTXO").contains(scaduto) ? scaduto : QString()});
        // The label is optional in the result; without one the previous text stays.
        if (fido.etichetta)
            LB_D_SCADUTO->setText(*fido.etichetta);
        // The check worked on this same table, so the customer's record is made current again.
        c.Go(record);
    }
    SB_INFO->setPanelText(0, s.modo + QStringLiteral(" - ") + s.nome_cliente);
    if (interattiva)
        ED_CLIENTE->setFocus();
}

// Shows an agent and makes it the current one. The record number is also the agent's code: it is
// what the label shows and what saving writes in codage.
void TFM_GESTRA::Dati_agente(uint32_t record)
{
    Stato &s = *m;
    s.agenti.Go(record);
    s.agente = record;
    ED_AGENTE->setText(s.agenti.GetTrimString("NOMINATIVO"));
    s.nome_agente = ED_AGENTE->text().trimmed().toUpper();
    LB_D_CODAGE->setText(etichettaAgente(int(record)));
}

// Shows a make-up artist. Unlike the customer and the agent, what is kept is the code and not the
// record, since the code is what the trip stores.
void TFM_GESTRA::Dati_truccatore(uint32_t record)
{
    Stato &s = *m;
    s.nomi.Go(record);
    s.codtru = s.nomi.GetTrimString("CODICE").toUpper();
    ED_NOMETRU->setText(s.nomi.GetTrimString("NOME"));
    s.nome_tru = ED_NOMETRU->text().trimmed().toUpper();
    LB_D_CODTRU->setText(QStringLiteral(" / ") + s.codtru);
    QString tel;
    for (auto [campo, prefisso] : {std::pair{"TELEFONO", "Tel. "}, std::pair{"CELLULARE", "Cell. "}})
        if (const QString v = s.nomi.GetTrimString(campo); !v.isEmpty())
            tel += QString::fromLatin1(prefisso) + v + QStringLiteral(" - ");
    LB_D_TEL_TRU->setText(tel);
}

// Shows a hotel and keeps its code for saving, in the same way as for the make-up artist.
void TFM_GESTRA::Dati_albergo(uint32_t record)
{
    Stato &s = *m;
    s.albe.Go(record);
    s.albergo = s.albe.GetTrimString("CODICE").toUpper();
    ED_NOMEALB->setText(s.albe.GetTrimString("NOME"));
    s.nome_alb = ED_NOMEALB->text().trimmed().toUpper();
    LB_D_ALBERGO->setText(QStringLiteral(" / ") + s.albergo);
    QString indirizzo, tel;
    for (const char *campo : {"INDIRIZZO", "CAP", "LOCALITA"})
        if (const QString v = s.albe.GetTrimString(campo); !v.isEmpty())
            indirizzo += v + QStringLiteral(" - ");
    // The province closes the address, so it is added without a dash after it.
    indirizzo += s.albe.GetTrimString("PROV");
    for (const char *campo : {"TELEFONO1", "TELEFONO2"})
        if (const QString v = s.albe.GetTrimString(campo); !v.isEmpty())
            tel += QStringLiteral("Tel. ") + v + QStringLiteral(" - ");
    LB_D_IND_ALB->setText(indirizzo);
    LB_D_TEL_ALB->setText(tel);
}

// Serves both promotions, with omaggio choosing the record variable, the code field and the
// description label together so that they cannot get mixed.
void TFM_GESTRA::Dati_articolo(bool omaggio, uint32_t record)
{
    Stato &s = *m;
    s.articoli.Go(record);
    (omaggio ? s.omaggio : s.articolo) = record;
    (omaggio ? ED_ARTOMA : ED_ARTICOLO)->setText(s.articoli.GetTrimString("CODICE"));
    (omaggio ? LB_D_ARTOMA : LB_D_ARTICOLO)->setText(s.articoli.GetTrimString("DESC"));
}

// Called by the frame when a field loses the focus. Each branch does the same for its field:
// nothing if the text is unchanged, a direct search, then the list if the search fails. The
// branches return, so one field is handled per call.
void TFM_GESTRA::Uscita_campo(QWidget *w)
{
    Stato &s = *m;
    // A number typed on an empty form recalls that trip. If no such trip is found nothing changes
    // and the form goes on as a new one.
    if (w == AE_NUMERO && !Caricato) {
        const int numero = Stringa_in_intero(AE_NUMERO->text());
        if (numero > 0 && s.viaggio.Carica(numero))
            Mostra_trasferta();
        return;
    }
    if (w == ED_AGENTE) {
        const QString nome = ED_AGENTE->text().trimmed().toUpper();
        // An unchanged name is not searched again: names can repeat, and a new search could land
        // on another record than the one chosen from the list.
        if (s.agente != 0 && nome == s.nome_agente)
            return;
        Agente_cercato a{.nome = nome, .tabella = &s.agenti, .per_nome = true};
        s.nome_agente = nome;
        // An empty name is not searched and does not open the list, so the agent can be left out
        // here; an unknown one opens it.
        if (const int r = nome.isEmpty() ? 0 : Cerca_agente(a); r > 0) {
            Dati_agente(uint32_t(r));
        } else {
            LB_D_CODAGE->clear();
            s.agente = 0;
            if (!nome.isEmpty())
                BTR_AGENTEClick();
        }
        return;
    }
    if (w == ED_CLIENTE) {
        const QString nome = ED_CLIENTE->text().trimmed().toUpper();
        if (s.cliente != 0 && nome == s.nome_cliente)
            return;
        Tabella &c = s.clienti;
        c.Refresh();
        // The second index is by name, while Mostra_trasferta uses the first one for the code; the
        // order is therefore set before each search.
        c.SetOrder(2);
        // The key is brought to exactly 30 characters, filled with spaces or cut, as the seek
        // needs the full width of the name. An empty name goes to the list as well.
        if (!nome.isEmpty() && c.Seek(nome.leftJustified(30, u' ', true)) && !c.IsDeleted())
            Dati_cliente(c.RecNo(), true);
        else
            BTR_CLIENTEClick();
        return;
    }
    if (w == ED_NOMETRU) {
        const QString nome = ED_NOMETRU->text().trimmed().toUpper();
        if (!s.codtru.isEmpty() && nome == s.nome_tru)
            return;
        Codice_cercato c{.codice = nome, .tabella = &s.nomi, .ordine = 2};
        if (const int r = nome.isEmpty() ? 0 : Cerca_truccatore(c); r > 0)
            Dati_truccatore(uint32_t(r));
        else
            BTR_CODTRUClick();
        return;
    }
    if (w == ED_NOMEALB) {
        const QString nome = ED_NOMEALB->text().trimmed().toUpper();
        // The hotel is optional: emptying the field drops the code, which saving would otherwise
        // still write because it reads s.albergo and not the field.
        if (nome.isEmpty()) {
            s.albergo.clear();
            s.nome_alb.clear();
            LB_D_ALBERGO->clear();
            LB_D_IND_ALB->clear();
            return;
        }
        if (!s.albergo.isEmpty() && nome == s.nome_alb)
            return;
        QString trovato, codice;
        if (const int r = Trova_albergo(nome, trovato, codice, 2, &s.albe, true); r > 0)
            Dati_albergo(uint32_t(r));
        else
            BTR_CODALBClick();
        return;
    }
    if (w == AE_PAGAMENTO) {
        Numero_cercato p{.numero = Stringa_in_intero(AE_PAGAMENTO->text()), .tabella = &s.condpag};
        // Cleared before the search, so that a code left empty or not found does not leave the
        // previous payment behind.
        s.pagamento = 0;
        LB_D_PAGAMENTO->clear();
        if (p.numero > 0) {
            if (Cerca_pagamento(p) > 0) {
                s.pagamento = uint32_t(p.numero);
                LB_D_PAGAMENTO->setText(p.descrizione);
            } else {
                BTR_PAGAMENTOClick();
            }
        }
        return;
    }
    if (w == ED_ARTICOLO || w == ED_ARTOMA) {
        // Both article fields share this branch. The old record and description go first, and an
        // empty code ends there, which leaves the promotion unset.
        const bool omaggio = w == ED_ARTOMA;
        const QString codice = static_cast<QLineEdit *>(w)->text().trimmed().toUpper();
        (omaggio ? s.omaggio : s.articolo) = 0;
        (omaggio ? LB_D_ARTOMA : LB_D_ARTICOLO)->clear();
        if (codice.isEmpty())
            return;
        if (const uint32_t r = Archivi_documento::Record_codice(s.articoli, codice))
            Dati_articolo(omaggio, r);
        else
            BTR_ARTICOLOClick(omaggio);
    }
}

// Opens the list of trips and loads the chosen one. Giving up returns to the number field with the
// form untouched.
void TFM_GESTRA::BTR_NUMEROClick()
{
    Tabella &t = m->viaggio.Tabella_di(QStringLiteral("TRU_TRAS"));
    t.Refresh();
    t.SetOrder(1);
    t.GoBottom();
    const int r = Apri_lista_trasferte(t, &m->clienti, 1, true, QString(), QString());
    // The list also works on the customers table, so the form's own customer is made current
    // again.
    if (m->cliente != 0)
        m->clienti.Go(m->cliente);
    if (r > 0)
        Carica_dati(uint32_t(r));
    else
        AE_NUMERO->setFocus();
}

void TFM_GESTRA::BTR_AGENTEClick()
{
    Agente_cercato a{.nome = ED_AGENTE->text().trimmed().toUpper(), .lista = true, .tabella = &m->agenti};
    if (const int r = Cerca_agente(a); r > 0) {
        Dati_agente(uint32_t(r));
    } else {
        // Leaving the agents list without a choice unsets the agent. The lists of customers,
        // make-up artists, hotels and payments keep the one already set.
        m->agente = 0;
        LB_D_CODAGE->clear();
    }
    ED_AGENTE->setFocus();
}

void TFM_GESTRA::BTR_CLIENTEClick()
{
    if (const int r = Apri_lista_clienti(m->clienti, ED_CLIENTE->text().trimmed().toUpper(), 0, 2, 0); r > 0)
        Dati_cliente(uint32_t(r), true);
    ED_CLIENTE->setFocus();
}

void TFM_GESTRA::BTR_CODTRUClick()
{
    Codice_cercato c{.codice = ED_NOMETRU->text().trimmed().toUpper(), .lista = true, .tabella = &m->nomi, .ordine = 2};
    if (const int r = Cerca_truccatore(c); r > 0)
        Dati_truccatore(uint32_t(r));
    ED_NOMETRU->setFocus();
}

void TFM_GESTRA::BTR_CODALBClick()
{
    if (const int r = Apri_lista_alberghi(m->albe, ED_NOMEALB->text().trimmed().toUpper(), 2, false); r > 0)
        Dati_albergo(uint32_t(r));
    ED_NOMEALB->setFocus();
}

void TFM_GESTRA::BTR_PAGAMENTOClick()
{
    Numero_cercato p{.numero = Stringa_in_intero(AE_PAGAMENTO->text()), .lista = true, .tabella = &m->condpag};
    if (Cerca_pagamento(p) > 0) {
        // The list reports the chosen code in numero_trovato; when that is not set, the number
        // that was searched is itself the one found.
        m->pagamento = uint32_t(p.numero_trovato > 0 ? p.numero_trovato : p.numero);
        AE_PAGAMENTO->setText(QString::number(m->pagamento));
        LB_D_PAGAMENTO->setText(p.descrizione);
    }
    AE_PAGAMENTO->setFocus();
}

// Opens the article list for either promotion, starting from the typed code. As in the grid, the
// sign of the answer is dropped and 0 means no choice.
void TFM_GESTRA::BTR_ARTICOLOClick(bool omaggio)
{
    QLineEdit *e = omaggio ? ED_ARTOMA : ED_ARTICOLO;
    Parametri_lista_articoli p;
    p.codice = e->text().trimmed();
    if (const int r = Apri_lista_articoli(m->articoli, p); r != 0)
        Dati_articolo(omaggio, uint32_t(std::abs(r)));
    e->setFocus();
}

// Puts the focus on the field a check complained about, given by object name. An empty or unknown
// name falls back to the agent's notes.
void TFM_GESTRA::Fuoco_esito(const QString &campo)
{
    // This field sits on another page than the one shown at the start, so its page is opened
    // first; a hidden widget could not take the focus.
    if (campo == u"ED_NOMETRU")
        dxPC_DATI->setCurrentPage(dxTS_TR);
    if (QWidget *w = findChild<QWidget *>(campo))
        w->setFocus();
    else
        ED_NOTEAGE->setFocus();
}

// Saves the trip. It checks the dates, gathers the header, the expenses and the products, and
// leaves the remaining checks and the writing to Trasferta::Salva. On success the form restarts
// empty, on refusal it goes back to the field at fault with the data intact.
void TFM_GESTRA::TB_CONFClick()
{
    Stato &s = *m;
    // A disabled button means that a load or a save is in progress and a hidden one that the trip
    // is locked; either way a call from elsewhere than the button stops here.
    if (!TB_CONF->isEnabled() || !TB_CONF->isVisible())
        return;
    TB_CONF->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso ..."));
    for (ui::WorkGrid *g : {DBG_COS, DBG_ART})
        g->cancelEditor();
    // Shared way out for a refused save: the status text and the button are restored before the
    // focus moves to the reported field.
    const auto ripristina = [&](const QString &campo) {
        SB_INFO->setPanelText(0, s.modo);
        TB_CONF->setEnabled(true);
        Fuoco_esito(campo);
    };
    // The answer is the name of the first field that fails, or an empty text when all three dates
    // are good.
    if (const QString errata = Date_digitate(
            {{ME_DATA, "ATTENZIONE ! Inserire la Data", "ATTENZIONE ! La Data è errata."},
             {ME_DATAINI, "ATTENZIONE ! Inserire la Data Inizio", "ATTENZIONE ! La Data Inizio è errata."},
             {ME_DATAFIN, "ATTENZIONE ! Inserire la Data Fine", "ATTENZIONE ! La Data Fine è errata."}});
        !errata.isEmpty())
        return ripristina(errata);
    Dati_trasferta d;
    d.numero = Stringa_in_intero(AE_NUMERO->text());
    d.data = ME_DATA->date();
    // Only the letter is stored, so "C - Confermata" is saved as "C".
    d.stato = CB_STATO->currentText().left(1);
    d.dataini = ME_DATAINI->date();
    d.datafin = ME_DATAFIN->date();
    // The code parts count only while a customer record is set; otherwise the trip is saved
    // without a customer.
    d.mmcc = s.cliente ? s.mmcc : 0;
    d.ssss = s.cliente ? s.ssss : 0;
    d.codage = int(s.agente);
    d.noteage = ED_NOTEAGE->text();
    // Comparing with 1 also turns a combo without selection, index -1, into 0.
    d.mkdage = CB_MKDAGE->currentIndex() == 1 ? 1 : 0;
    d.codtru = ED_NOMETRU->text().trimmed().isEmpty() ? QString() : s.codtru;
    if (d.codtru.isEmpty() && !ED_NOMETRU->text().trimmed().isEmpty())
        d.codtru = QStringLiteral(" "); // typed but not found: refused below like an empty one
    d.motivo = CB_MOTIVO->currentText();
    d.mkdtru = CB_MKDTRU->currentIndex() == 1 ? 1 : 0;
    d.tipotra = CB_TIPOTRA->currentText().left(1);
    d.notetra = ED_NOTETRA->text();
    d.costotra = Stringa_in_numero(AE_COSTOTRA->text());
    d.prenotatra = CB_PRENOTATRA->currentIndex() == 1 ? 1 : 0;
    d.rictra = CB_RICTRA->currentIndex() == 1 ? 1 : 0;
    d.albergo = s.albergo;
    d.notealb = ED_NOTEALB->text();
    d.notti = Stringa_in_intero(AE_NOTTI->text());
    d.costoalb = Stringa_in_numero(AE_COSTOALB->text());
    d.prenotaalb = CB_PRENOTAALB->currentIndex() == 1 ? 1 : 0;
    d.ricalb = CB_RICALB->currentIndex() == 1 ? 1 : 0;
    d.imptra = Stringa_in_numero(AE_IMPTRA->text());
    d.sepagato = CB_SEPAGATO->currentIndex() == 1 ? 1 : 0;
    // The typed code is passed on, not the record, so the text in the field is what reaches the
    // trip for both promotions.
    d.articolo = ED_ARTICOLO->text().trimmed().toUpper();
    d.impdafat = Stringa_in_numero(AE_IMPDAFAT->text());
    d.artoma = ED_ARTOMA->text().trimmed().toUpper();
    d.impnofat = Stringa_in_numero(AE_IMPNOFAT->text());
    d.pagamento = int(s.pagamento);
    d.nfat = Stringa_in_intero(AE_NFAT->text());
    d.dfat = ME_DFAT->date();
    d.note = MZ_NOTE->toPlainText();
    std::vector<Spesa_trasferta> spese;
    Tabella &b = s.viaggio.Buffer();
    // Read by record number over the whole buffer, so marked rows are met too.
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        // A new row nothing was typed in is no expense.
        if (b.GetLong("PUNTA") == 0 && b.GetTrimString("TIPO").isEmpty() && b.GetDouble("IMPORTO") == 0 &&
            !b.GetDate("DATA").isValid())
            continue;
        // A deleted row is passed on with its flag and its PUNTA, so that Salva can deal with the
        // stored record; leaving it out would hide the deletion.
        spese.push_back({b.GetTrimString("TIPO"), b.GetDouble("IMPORTO"), b.GetDate("DATA"),
                         uint32_t(b.GetLong("PUNTA")), b.IsDeleted() || b.GetInteger("ELIMINATO") == 1});
    }
    std::vector<Prodotto_trasferta> prodotti;
    Tabella &a = s.truarve;
    for (uint32_t r = 1; r <= a.RecCount(); ++r) {
        a.Go(r);
        // Products are passed on without a filter for blank rows, in the same form as the
        // expenses: data, stored record and deleted flag.
        prodotti.push_back({a.GetTrimString("CODICE"), a.GetDouble("PREZZO"), a.GetDouble("QTA"),
                            uint32_t(a.GetLong("PUNTA")), a.IsDeleted() || a.GetInteger("ELIMINATO") == 1});
    }
    Esito_trasferta esito;
    bool salvata = false;
    {
        // The inner block ends the busy cursor as soon as the save returns, before any focus
        // change or closing.
        ui::BusyCursor attesa;
        salvata = s.viaggio.Salva(d, spese, prodotti, esito, [this](const QString &t) { SB_INFO->setPanelText(0, t); });
    }
    if (!salvata)
        return ripristina(esito.campo);
    // Without its archives the form cannot go on, so it closes; the trip has been saved by then.
    if (!s.viaggio.Riapri_archivi()) {
        close();
        return;
    }
    Azzera_variabili(true);
}

// Deletes the loaded trip after a confirmation. The button is disabled while the question and the
// deletion run, so the command cannot start twice.
void TFM_GESTRA::TB_ELIMINAClick()
{
    Stato &s = *m;
    if (!Caricato || !TB_ELIMINA->isVisible() || !TB_ELIMINA->isEnabled())
        return;
    TB_ELIMINA->setEnabled(false);
    if (Chiedi_conferma(QStringLiteral("Eliminazione Trasferta. Confermi ?"), QStringLiteral(" Elimina "), 292) != Si) {
        TB_ELIMINA->setEnabled(true);
        return;
    }
    Esito_trasferta esito;
    bool eliminata = false;
    {
        ui::BusyCursor attesa;
        eliminata = s.viaggio.Elimina(esito, [this](const QString &t) { SB_INFO->setPanelText(0, t); });
    }
    TB_ELIMINA->setEnabled(true);
    if (!eliminata) {
        // The deletion did not happen: the progress text is replaced by the trip's status and the
        // data stays on screen.
        SB_INFO->setPanelText(0, s.modo);
        ED_NOTEAGE->setFocus();
        return;
    }
    if (s.viaggio.Riapri_archivi())
        Azzera_variabili(true);
    else
        close();
}

// Hands the trip to the hook that makes the customer order. Values come from the form as it
// stands, including changes not saved yet.
void TFM_GESTRA::TB_GENERAClick()
{
    Stato &s = *m;
    if (!Caricato || !TB_GENERA->isVisible() || !Genera_ordine)
        return;
    // An order needs an article to invoice, a customer, an agent, a causal and a trip in state C.
    // The payment is not among the conditions and may be passed as 0.
    if (s.articolo == 0 || s.cliente == 0 || s.agente == 0 || s.causale_ordine <= 0 ||
        CB_STATO->currentText().left(1) != u"C") {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nGenerazione Ordine Cliente non consentita su\ndati incompleti."));
        return;
    }
    const int numero = Stringa_in_intero(AE_NUMERO->text());
    // An order already made from this trip: another only when confirmed.
    Tabella ordcli(QStringLiteral("ORDCLI")), catalogo(QStringLiteral("TABM2"));
    if (Apri_archivi(false, {&ordcli}, {}, catalogo, true)) {
        bool esiste = false;
        // The orders are read one after the other and compared by the trip number they carry; the
        // loop stops at the first one that is not deleted.
        for (uint32_t r = 1; r <= ordcli.RecCount() && !esiste; ++r) {
            ordcli.Go(r);
            esiste = !ordcli.IsDeleted() && ordcli.GetLong("NUMTRA") == numero;
        }
        // Closed before the question, so the orders archive is not held open by this form while
        // the user decides or the new order is made.
        ordcli.Close();
        if (esiste &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nOrdine Cliente già generato dalla Trasferta n° ") +
                                QString::number(numero) + QStringLiteral(".\n\nGenerare un altro ordine ?"),
                            QStringLiteral(" Trasferte "), 292) != Si)
            return;
    }
    // Customer, agent and article go as record numbers, the payment as its code.
    Genera_ordine(s.causale_ordine, int(s.cliente), int(s.agente), int(s.articolo), int(s.pagamento), numero,
                  Stringa_in_numero(AE_IMPDAFAT->text()));
}

// Moves to the previous or next trip in the order of the first index, going round at both ends.
// With no trip loaded it opens the list instead, as there is no place to move from.
void TFM_GESTRA::Scorri(int verso)
{
    if (!Caricato) {
        BTR_NUMEROClick();
        return;
    }
    Tabella &t = m->viaggio.Tabella_di(QStringLiteral("TRU_TRAS"));
    const uint32_t corrente = m->viaggio.Record();
    t.Refresh();
    t.SetOrder(1);
    // The lists and lookups may have moved the table, so it is first put back on the trip shown.
    t.Go(corrente);
    t.Skip(verso < 0 ? -1 : 1);
    // Past either end it continues from the other: before the first trip comes the last one, after
    // the last the first.
    if (verso < 0 && t.Bof())
        t.GoBottom();
    else if (verso > 0 && t.Eof())
        t.GoTop();
    // Still at the end after going round means that there is no record at all.
    if (t.Eof()) {
        Mostra_messaggio(QStringLiteral("Attenzione ! Archivio Trasferte vuoto."));
        Azzera_variabili(true);
        return;
    }
    Carica_dati(t.RecNo());
}

// The keys both grids share: Delete marks (the expense total follows), F10
// and Insert do nothing, F4 clears the form.
bool TFM_GESTRA::Tasti_griglia(ui::WorkGrid *g, QKeyEvent *e)
{
    // Combinations with Shift, Ctrl or Alt are left to the normal handling; the answer true means
    // that the key has been used up.
    if (e->modifiers() != Qt::NoModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A product line without code: the article list at once.
        if (g == DBG_ART && !g->editorOpen() && g->currentIndex().column() == 0 && g->rowCount() > 0) {
            Tabella &a = m->truarve;
            const uint32_t r = g->currentRecNo();
            if (r >= 1 && r <= a.RecCount()) {
                a.Go(r);
                if (a.GetTrimString("CODICE").isEmpty()) {
                    // Lets the grid treat the empty code as if it had been confirmed, and the key
                    // stops here. A row that already has a code falls through to the normal Enter.
                    g->checkEmptyCell();
                    return true;
                }
            }
        }
        return false;
    case Qt::Key_Delete:
        // The grid marks the row after this handler returns, so the sum is put off to the next
        // turn of the event loop; computed here it would still include the row.
        QTimer::singleShot(0, this, [this] { Aggiorna_totali(); });
        return false;
    case Qt::Key_F10:
    case Qt::Key_Insert:
        // Consumed without effect, so F10 does not save while a grid has the focus.
        return true;
    case Qt::Key_F4:
        // The cell being edited is dropped before the reset, and its text is lost with the rest of
        // the form.
        g->cancelEditor();
        Azzera_variabili(true);
        return true;
    default:
        return false;
    }
}

bool TFM_GESTRA::Tasto_righe(QKeyEvent *e)
{
    return Tasti_griglia(DBG_COS, e);
}

// Keys are sorted by where they come from: products grid, expense grid, then the header fields
// with their jumps between pages. What is not handled goes to the frame.
bool TFM_GESTRA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The products grid is no line grid of the frame: its keys come first.
    if (w == DBG_ART || DBG_ART->isAncestorOf(w))
        return DBG_ART->onKeyDown(e);
    // The frame takes care of its own line grid and comes back through Tasto_righe; the field
    // jumps below must not see these keys.
    if (w == DBG_COS || DBG_COS->isAncestorOf(w))
        return DocumentForm::inputKeyDown(w, e);
    const int k = e->key();
    const bool invio = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (invio && e->modifiers() == Qt::ShiftModifier && w == AE_NUMERO) {
        CB_MKDAGE->setFocus();
        return true;
    }
    // Tab is treated like Enter, so both keys cross from one page to the next at the fields below.
    if (e->modifiers() == Qt::NoModifier && (invio || k == Qt::Key_Tab)) {
        // The jumps between pages; the others follow the tab order.
        QWidget *pagina = nullptr, *sotto = nullptr, *a = nullptr;
        if (w == ME_DATAFIN || w == CB_SEPAGATO) {
            pagina = dxTS_CL;
            a = ED_CLIENTE;
        } else if (w == AE_IMPNOFAT) {
            pagina = dxTS_TR;
            sotto = dxTS_VI;
            a = CB_MOTIVO;
        } else if (w == CB_MKDTRU) {
            // From here the way leads into whichever inner page is open: the transport type, the
            // fee, or for the hotel and products pages back to the reason.
            const QWidget *attiva = dxTS_TRUDATI->currentPage();
            a = attiva == dxTS_VI   ? static_cast<QWidget *>(CB_TIPOTRA)
                : attiva == dxTS_CO ? static_cast<QWidget *>(AE_IMPTRA)
                                    : static_cast<QWidget *>(CB_MOTIVO);
        } else if (w == ED_NOTETRA) {
            sotto = dxTS_AL;
            a = ED_NOMEALB;
        } else if (w == ED_NOTEALB) {
            sotto = dxTS_CO;
            a = AE_IMPTRA;
        }
        if (a) {
            // Mostra_trasferta may have left Salta_uscita raised; both flags are lowered so that
            // this exit is handled.
            Salta_uscita = false;
            Uscita_gestita = false;
            // The field is checked before the page changes, so a lookup it opens still has its own
            // page behind it. The focus moves to the target afterwards.
            exitEdit(w);
            if (pagina)
                dxPC_DATI->setCurrentPage(pagina);
            if (sotto)
                dxTS_TRUDATI->setCurrentPage(sotto);
            a->setFocus();
            return true;
        }
    }
    // F5 and F6 before a trip is loaded open the trips lookup.
    if (!Caricato && e->modifiers() == Qt::NoModifier && (k == Qt::Key_F5 || k == Qt::Key_F6)) {
        if (TB_TASTI->isEnabled())
            BTR_NUMEROClick();
        // Used up even when the toolbar is disabled and no list is opened, so the frame does not
        // try to browse without a loaded trip.
        return true;
    }
    return DocumentForm::inputKeyDown(w, e);
}

} // namespace vorn
