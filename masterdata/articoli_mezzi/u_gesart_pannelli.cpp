// TFM_GESART: the captions set when the card opens (deposit, colour, size
// and list names, cost and note headings, the years of the sold
// quantities), the panels derived at load (deposit stock, summaries, dates,
// campaigns) and the lots page.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "masterdata/articoli_mezzi/articolo_archivi.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace vorn {

namespace {

// Returns the trimmed text when it reads as a real day in dd.MM.yyyy form, otherwise an empty
// string: "05.03.2024" comes back unchanged, "31.02.2024" comes back empty. Callers take the empty
// result to mean that there is no date to show.
QString Data_valida(const QString &testo)
{
    const QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? testo.trimmed() : QString();
}

} // namespace

// Creates the widgets under fixed object names, which the other methods later use to find and fill
// them. It must therefore run before Didascalie_apertura and the Riepilogo methods, some of which
// use the widget found without testing it for null.
void TFM_GESART::Costruisci_pannelli()
{
    auto etichetta = [](const QString &nome) {
        auto *l = new QLabel;
        l->setObjectName(nome);
        return l;
    };
    Accanto(QStringLiteral("ME_DATA_U_COS"), etichetta(QStringLiteral("LB_AL_COSTO_ULT")));
    Accanto(QStringLiteral("ME_DATA_C_ORD"), etichetta(QStringLiteral("LB_AL_COSTO_ORD")));
    Accanto(QStringLiteral("ME_DATA_C_OLD"), etichetta(QStringLiteral("LB_AL_COSTO_OLD")));
    // These two labels start empty; Pannelli_caricati writes the insertion and update dates of the
    // loaded article into them.
    Accanto(QStringLiteral("AE_ROTAZIONE"), etichetta(QStringLiteral("LB_DATAINS")));
    Accanto(QStringLiteral("AE_ROTAZIONE"), etichetta(QStringLiteral("LB_DATAMOD")));

    // Page "dati": the summary and the stock of deposits 1..6 and the others.
    auto *dati = Figlio<QWidget *>(QStringLiteral("TS_dati"));
    auto *g = qobject_cast<QGridLayout *>(dati->layout());
    // The first free row is read once, then riga advances by hand, so the two group boxes land one
    // below the other under what the page already holds.
    int riga = g->rowCount();
    // A value panel: sunken, figures to the right.
    auto valore = [&etichetta](const QString &nome) {
        QLabel *l = etichetta(nome);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The minimum width keeps the columns from collapsing while the panels are still empty.
        l->setMinimumWidth(ui::widthForChars(l, 12));
        return l;
    };
    auto *riepilogo = new QGroupBox(QStringLiteral("Progressivi a Qtà"));
    riepilogo->setObjectName(QStringLiteral("PN_RIEPILOGO"));
    auto *gr = new QGridLayout(riepilogo);
    // The two VENDUTO captions are provisional: Didascalie_apertura replaces them with the work
    // year and the year before it.
    const char *titoli[] = {"CARICO", "SCARICO", "VENDUTO", "VENDUTO"};
    const char *pannelli[] = {"PN_D_PROCAR", "PN_D_PROSCA", "PN_D_PROVEN", "PN_D_PROVPR"};
    for (int i = 0; i < 4; ++i) {
        // mid(5) drops the "PN_D_" prefix, so PN_D_PROVEN gets a caption label named LB_PROVEN.
        // Didascalie_apertura depends on that name when it adds the year.
        auto *t = etichetta(QStringLiteral("LB_") + QString::fromLatin1(pannelli[i]).mid(5));
        t->setText(QString::fromLatin1(titoli[i]));
        gr->addWidget(t, 0, i);
        gr->addWidget(valore(QString::fromLatin1(pannelli[i])), 1, i);
    }
    g->addWidget(riepilogo, riga++, 0, 1, 4);
    auto *depositi = new QGroupBox(QStringLiteral("GIACENZA DEPOSITI"));
    depositi->setObjectName(QStringLiteral("PN_DEPOSITI"));
    auto *gd = new QGridLayout(depositi);
    // Seven columns: 1 to 6 are single deposits, 7 gathers the others. For i = 3 the names are
    // PN_DEP_3 and PN_D_GIA_3 in grid column 2; for i = 7 they are LB_DEP_ALTRI and PN_D_GIA_ALT
    // in column 6.
    for (int i = 1; i <= 7; ++i) {
        const QString n = QString::number(i);
        auto *t = etichetta(i <= 6 ? QStringLiteral("PN_DEP_") + n : QStringLiteral("LB_DEP_ALTRI"));
        // Just the seventh caption is fixed here; the first six receive the deposit names from
        // TAB_DEP when the card opens.
        if (i == 7)
            t->setText(QStringLiteral("altri"));
        gd->addWidget(t, 1, i - 1);
        gd->addWidget(valore(i <= 6 ? QStringLiteral("PN_D_GIA_") + n : QStringLiteral("PN_D_GIA_ALT")), 2, i - 1);
    }
    g->addWidget(depositi, riga++, 0, 1, 4);

    // Report buttons of pages "progressivi", "listini" and "costi".
    const struct
    {
        // The nome value is both the object name of the button and the key by which
        // Report_articolo chooses the report, so a rename must be made in both places.
        const char *pagina, *nome, *testo;
    } report[] = {{"TS_progressivi", "BTR_MOVIMENTAZIONE", " Scheda movimenti"},
                  {"TS_progressivi", "BTR_IMPCLI", " Contollo Impegnato Cliente"},
                  {"TS_progressivi", "BTR_ORDFOR", " Controllo Ordinato Fornitore"},
                  {"TS_progressivi", "BTR_ARTCAM", " Controllo Campagne"},
                  {"TS_listini", "BTR_PREZZIMEDI", " Calcolo prezzi medi di vendita"},
                  {"TS_costi", "BTR_COSTIMEDI", " Calcolo Costi medi di Acquisto"}};
    for (const auto &r : report) {
        auto *w = Figlio<QWidget *>(QString::fromLatin1(r.pagina));
        auto *gp = w ? qobject_cast<QGridLayout *>(w->layout()) : nullptr;
        // A page that is missing or has no grid layout simply goes without its buttons.
        if (!gp)
            continue;
        const QString nome = QString::fromLatin1(r.nome);
        auto *b = new ui::ToolButton(QString::fromLatin1(r.testo), nullptr, nome);
        // nome is captured by value because the click comes long after the loop variable is gone.
        connect(b, &QToolButton::clicked, this, [this, nome] { Report_articolo(nome); });
        gp->addWidget(b, gp->rowCount(), 0, 1, 2);
    }

    // Tools of page "componenti".
    if (auto *w = Figlio<QWidget *>(QStringLiteral("TS_componenti"))) {
        auto *gp = qobject_cast<QGridLayout *>(w->layout());
        const struct
        {
            const char *nome, *testo, *suggerimento;
        } strumenti[] = {{"TB_FORMULA", " Preleva formula", "Preleva una formula già registrata"},
                         {"TB_VERGIA", " Verifica la giacenza", "verifica la giacenza del prodotto evidenziato"},
                         {"TB_RICALCOLAFOR", " Ricalcola totali", "Ricalcola i totali della formula"}};
        // The row is read once, before the loop: adding the first button makes rowCount grow, and
        // reading it again would put the three tools on different rows instead of side by side.
        const int r = gp->rowCount();
        int c = 0;
        for (const auto &t : strumenti) {
            const QString nome = QString::fromLatin1(t.nome);
            auto *b = new ui::ToolButton(QString::fromUtf8(t.testo), nullptr, nome);
            b->setToolTip(QString::fromUtf8(t.suggerimento));
            // One handler serves the three tools and picks by name; the last branch stands for
            // TB_RICALCOLAFOR, so a fourth tool would need its own test before it.
            connect(b, &QToolButton::clicked, this, [this, nome] {
                if (nome == QLatin1String("TB_FORMULA"))
                    TB_FORMULAClick();
                else if (nome == QLatin1String("TB_VERGIA"))
                    TB_VERGIAClick();
                else
                    TB_RICALCOLAFORClick();
            });
            gp->addWidget(b, r, c++);
        }
    }

    // Page "clienti": the export.
    if (auto *w = Figlio<QWidget *>(QStringLiteral("TS_clienti"))) {
        auto *gp = qobject_cast<QGridLayout *>(w->layout());
        auto *esporta = new ui::ToolButton(QStringLiteral(" Esporta in Excel"), nullptr, QStringLiteral("TB_EXCCVA"));
        connect(esporta, &QToolButton::clicked, this, [this] { TB_EXCCVAClick(); });
        gp->addWidget(esporta, gp->rowCount(), 1);
    }

    // Page " lotti ".
    auto *pagina = new QWidget;
    // Didascalie_apertura looks the page up by this name to show or hide its tab.
    pagina->setObjectName(QStringLiteral("TS_lotti"));
    auto *gl = new QGridLayout(pagina);
    DBG_LOTTI = new ui::WorkGrid(nullptr, QStringLiteral("DBG_LOT"));
    std::vector<ui::GridColumn> colonne;
    const struct
    {
        const char *campo, *titolo;
        // banda is an index into the list given to setBands below: GIAATT and GIAINI carry 2 and
        // so stand under GIACENZA. The order of the rows matters too, since Didascalie_apertura
        // hides DEPOSITO and NOMEDEP by their positions 0 and 1.
        int banda;
    } campi[] = {{"DEPOSITO", "n.", 0},    {"NOMEDEP", "descrizione", 0}, {"LOTTO", "riferimento", 1},
                 {"GIAATT", "attuale", 2}, {"GIAINI", "inizio anno", 2},  {"QTACAR", "entrata", 3},
                 {"QTASCA", "uscita", 3}};
    for (const auto &[campo, titolo, banda] : campi) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_LOT") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.width = 110;
        c.band = banda;
        colonne.push_back(c);
    }
    DBG_LOTTI->setColumns(colonne);
    DBG_LOTTI->setBands({{QStringLiteral("DEPOSITO"), false, true},
                         {QStringLiteral("LOTTO"), false, true},
                         {QStringLiteral("GIACENZA"), false, true},
                         {QStringLiteral("QUANTITA'"), false, true}});
    // The grid shows a temporary copy of the lots, so no cell can be edited.
    DBG_LOTTI->canEdit = [](uint32_t, const QString &) { return false; };
    gl->addWidget(DBG_LOTTI, 0, 0);
    // The spaces around the title are part of it: Pagina_mostrata compares the tab text literally
    // with " lotti ".
    PC_PAGINE->addTab(pagina, QStringLiteral(" lotti "));
}

// Fills captions from tables and options, then prepares the lots. A table error while reading the
// deposit or list names is shown and the opening goes on with the rest; the result is false when
// the lots are in use and their work table cannot be prepared.
bool TFM_GESART::Didascalie_apertura(const Impostazioni_magazzino &m)
{
    // Looks for a label first and then for a tool button of that name; if neither exists the
    // caption is dropped without notice.
    auto testo = [this](const QString &nome, const QString &t) {
        if (auto *l = Figlio<QLabel *>(nome))
            l->setText(t);
        else if (auto *b = Figlio<QToolButton *>(nome))
            b->setText(t);
    };
    {
        const std::shared_ptr<Tabella> dep = Tabella_da_catalogo(QStringLiteral("TAB_DEP"));
        if (dep) {
            try {
                dep->Refresh();
                dep->GoTop();
                // Gives an empty string when the table has no record or lacks the field, so a
                // shorter TAB_DEP blanks the captions instead of raising an error.
                auto campo = [&dep](const QString &nome) {
                    const std::string n = nome.toStdString();
                    return !dep->Eof() && dep->FieldNum(n) > 0 ? dep->GetTrimString(n) : QString();
                };
                for (int i = 1; i <= 32; ++i) {
                    const QString s = QString::number(i);
                    const QString deposito = campo(QStringLiteral("DESC") + s);
                    testo(QStringLiteral("LB_QTA") + s, deposito);
                    testo(QStringLiteral("LB_COLORE") + s, campo(QStringLiteral("DESCOL") + s));
                    testo(QStringLiteral("LB_TAGLIA") + s, campo(QStringLiteral("DESTAG") + s));
                    if (i <= 6)
                        testo(QStringLiteral("PN_DEP_") + s, deposito);
                    // The array counts from zero: deposit 5 is kept at index 4. Carica_lotti reads
                    // it back with the same shift.
                    m_nomi_depositi[i - 1] = deposito;
                }
            } catch (const TableError &e) {
                Mostra_errore_tabella(e);
            }
        }
    }
    {
        const std::shared_ptr<Tabella> lis = Tabella_da_catalogo(QStringLiteral("DESCLIST"));
        if (lis) {
            try {
                lis->Refresh();
                lis->GoTop();
                // The record does not move during the loop: the thirty names are thirty fields of
                // the first record. With an empty table the loop does not start and the buttons
                // keep their text.
                for (int n = 1; n <= 30 && !lis->Eof(); ++n) {
                    const QString nn = Numero_con_zeri(n, 2);
                    const QString nome = lis->GetTrimString((QStringLiteral("LISTINO_") + nn).toStdString());
                    auto *b = Figlio<QToolButton *>(QStringLiteral("LB_LISTINO") + nn);
                    b->setText(nome);
                    b->setToolTip(nome);
                }
            } catch (const TableError &e) {
                Mostra_errore_tabella(e);
            }
        }
    }
    // Both years are padded to four digits. With work year 2024 the captions become "VENDUTO 2024"
    // and "VENDUTO 2023".
    const QString anno = QString::number(Sessione_corrente().Anno_lavoro).rightJustified(4, QLatin1Char('0'));
    const QString precedente = QString::number(Sessione_corrente().Anno_lavoro - 1).rightJustified(4, QLatin1Char('0'));
    testo(QStringLiteral("LB_PROVEN"), QStringLiteral("VENDUTO ") + anno);
    testo(QStringLiteral("LB_PROVPR"), QStringLiteral("VENDUTO ") + precedente);
    // Sold, cost and note headings: captions of their fields, set in one
    // pass over the labels.
    QHash<QString, QString> didascalie;
    // AE_MEDIASETT holds the previous year's sales here and AE_SCA_ULT_PE the current year's,
    // whatever their names suggest. Riepilogo_progressivi pairs the same fields with PN_D_PROVPR
    // and PN_D_PROVEN, so the two places must stay in agreement.
    didascalie.insert(QStringLiteral("AE_MEDIASETT"), QStringLiteral("VENDUTO ") + precedente);
    didascalie.insert(QStringLiteral("AE_SCA_ULT_PE"), QStringLiteral("VENDUTO ") + anno);
    // The position in this array selects the heading in m_opzioni->intestazioni_costi, so
    // reordering it would put headings on the wrong costs.
    const char *costi[] = {"AE_COSTO_ULT", "AE_COS_MED_PO", "AE_COSTO_ORD",
                           "AE_COSTO_OLD", "AE_COSTO_LAV",  "AE_COSTO_ALT"};
    for (int i = 0; i < 6; ++i)
        didascalie.insert(QString::fromLatin1(costi[i]), m_opzioni->intestazioni_costi.value(i));
    // The letter comes from the index: 0 gives ED_NOTE_A and 6 gives ED_NOTE_G.
    for (int i = 0; i < 7; ++i)
        didascalie.insert(QStringLiteral("ED_NOTE_") + QChar(u'A' + i), m_opzioni->intestazioni_note.value(i));
    // A label is recognised by the field it is buddy of, not by its own name. Labels without a
    // buddy, or whose field is not in the hash, keep their text.
    for (QLabel *l : m_con_compagno)
        if (l && l->buddy())
            if (const auto it = didascalie.constFind(l->buddy()->objectName()); it != didascalie.cend())
                l->setText(it.value());

    // The customers grid's variation band.
    if (ui::WorkGrid *clienti = Griglia(Griglia_articolo::Clienti)) {
        std::vector<ui::GridBand> bande = clienti->bands();
        // The band is reached through one of its columns, so the caption still goes to the right
        // one if bands are added or moved. The column DBG_CLALVARPERC must exist in the grid.
        const int variazione =
            clienti->gridModel()->columns()[size_t(clienti->columnByName(QStringLiteral("DBG_CLALVARPERC")))].band;
        bande[size_t(variazione)].caption = QStringLiteral("Variazione al netto da listino n° ") +
                                            QString::number(m_opzioni->convendlis) + QStringLiteral(" in");
        // bande is a local copy; the new caption reaches the grid with this call.
        clienti->setBands(bande);
    }
    // Lots.
    m_lotti = m.lotti;
    // The index is looked up each time because the lots tab's position depends on the pages before
    // it.
    const int pagina = PC_PAGINE->indexOf(Figlio<QWidget *>(QStringLiteral("TS_lotti")));
    PC_PAGINE->setTabVisible(pagina, m.lotti);
    // Kept for Carica_lotti, which writes deposit names into the lots just when deposits are in
    // use.
    m_lotti_depositi = m.depositi;
    DBG_LOTTI->setColumnHidden(0, !m.depositi);
    DBG_LOTTI->setColumnHidden(1, !m.depositi);
    // The deposits panel of page "dati" only without the other shops' panel.
    auto *neg = Figlio<QWidget *>(QStringLiteral("PN_NEGGIA"));
    // isVisibleTo(this) answers for the panel as if the card were shown, so the choice is right
    // even while the card itself is still hidden; isVisible would give false then.
    Figlio<QWidget *>(QStringLiteral("PN_DEPOSITI"))->setVisible(m.depositi && !(neg && neg->isVisibleTo(this)));
    // The lots' tables: one that cannot be opened or made closes the card.
    if (m.lotti && !m_buffer_lotti->IsOpen()) {
        try {
            const std::shared_ptr<Tabella> lotti = Tabella_da_catalogo(QStringLiteral("ARTLOT"));
            // The chain stops at the first step that fails and returns false. The work table takes
            // its structure from ARTLOT plus a 30-character NOMEDEP, which Carica_lotti fills with
            // the name of the deposit.
            return lotti &&
                   Crea_tabella_lavoro_punta(*lotti, *m_buffer_lotti,
                                             {.cartella = Sessione_corrente().Area_comune_2,
                                              .file = QStringLiteral("_ARTLOT.DBF"),
                                              .nomi = {QStringLiteral("NOMEDEP")},
                                              .tipi = {'C'},
                                              .larghezze = {30},
                                              .decimali = {0}}) &&
                   Apri_tabella(*m_buffer_lotti, true, QStringLiteral("_ARTLOT"));
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
    }
    return true;
}

// Computes from the values now in the fields and from m_qta_campagna, so it can be repeated
// without reloading the article. The campaign quantity must be up to date before the call.
void TFM_GESART::Pannelli_derivati()
{
    const auto v = [this](const char *n) { return Numero_campo(QString::fromLatin1(n)); };
    auto imposta = [this](const char *nome, const QString &t) {
        if (auto *l = Figlio<QLabel *>(QString::fromLatin1(nome)))
            l->setText(t);
    };
    // Stock plus ordered, less the two committed quantities and the campaign quantity: 10 + 5 - 3
    // - 1 - 2 gives 9. The rounding to three decimals removes the residues of binary arithmetic.
    imposta("PN_DISPONIBILITA", Quantita_q3(Arrotonda(3, v("AE_GIACENZA") + v("AE_ORDINATO") - v("AE_IMPEGNATO") -
                                                             v("AE_IMPE_PROD") - m_qta_campagna)));
    imposta("PN_CAMPAGNE", Quantita_q3(m_qta_campagna));
    imposta("PN_GIACENZA", Quantita_q3(v("AE_GIACENZA")));
    // The comparison is on text, decimal comma included: exactly "99,99" in PROVVI_AGE marks the
    // article as excluded from the commission.
    imposta("LB_ESCLUSO", Testo(QStringLiteral("PROVVI_AGE")) == QLatin1String("99,99")
                              ? QStringLiteral("*** escluso dal calcolo % provvigione")
                              : QString());
    const bool totale = Abilitazione_totale;
    auto al = [&](const char *pannello, const char *data) {
        // With Abilitazione_totale set the three dates are left blank; otherwise a valid date
        // shows as "al 05.03.2024" and an invalid one as nothing. This is why Abilitazione calls
        // this method again.
        const QString d = totale ? QString() : Data_valida(Testo(QString::fromLatin1(data)));
        imposta(pannello, d.isEmpty() ? QString() : QStringLiteral("al ") + d);
    };
    al("LB_AL_COSTO_ULT", "DATA_U_COS");
    al("LB_AL_COSTO_ORD", "DATA_C_ORD");
    al("LB_AL_COSTO_OLD", "DATA_C_OLD");
}

// Runs after an article is loaded. The order counts: the campaign quantity is worked out before
// Pannelli_derivati, which subtracts it from the availability.
void TFM_GESART::Pannelli_caricati(const Dati_articolo &s)
{
    auto imposta = [this](const QString &nome, const QString &t) {
        if (auto *l = Figlio<QLabel *>(nome))
            l->setText(t);
    };
    const QString ins = Data_valida(s.articolo.value(QStringLiteral("DATAINS")));
    const QString mod = Data_valida(s.articolo.value(QStringLiteral("DATAMOD")));
    imposta(QStringLiteral("LB_DATAINS"), ins.isEmpty() ? QString() : QStringLiteral("Inserito il ") + ins);
    imposta(QStringLiteral("LB_DATAMOD"), mod.isEmpty() ? QString() : QStringLiteral("Aggiornato al ") + mod);
    Riepilogo_depositi();
    Riepilogo_progressivi();
    // Reset first, so that the previous article's quantity does not remain when the option is off
    // or CAMPADET does not open.
    m_qta_campagna = 0;
    if (m_opzioni->qta_campagna) {
        Tabella_richiesta campadet(nullptr, QStringLiteral("CAMPADET"));
        if (campadet)
            try {
                Quantita_in_campagna(s.Codice(), Oggi().toString(QStringLiteral("dd.MM.yyyy")), m_qta_campagna,
                                     campadet.tabella(), true);
            } catch (const TableError &e) {
                // After an error the derived panels and the lots are still filled.
                Mostra_errore_tabella(e);
            }
    }
    Pannelli_derivati();
    Carica_lotti(s.Codice());
}

// Reads the quantities from the card's fields rather than from the table, so values just typed on
// the deposits page are counted; Pagina_mostrata calls it when that page is left.
void TFM_GESART::Riepilogo_depositi()
{
    double altri = 0;
    for (int i = 1; i <= 32; ++i) {
        const double q = Numero_campo(QStringLiteral("QTA") + QString::number(i));
        if (i <= 6)
            Figlio<QLabel *>(QStringLiteral("PN_D_GIA_") + QString::number(i))->setText(Quantita_q3(q));
        else
            altri = Arrotonda(3, altri + q);
    }
    Figlio<QLabel *>(QStringLiteral("PN_D_GIA_ALT"))->setText(Quantita_q3(altri));
}

void TFM_GESART::Riepilogo_progressivi()
{
    const std::pair<const char *, const char *> p[] = {{"PN_D_PROCAR", "PRO_CAR_QU"},
                                                       {"PN_D_PROSCA", "PRO_SCA_QU"},
                                                       {"PN_D_PROVEN", "SCA_ULT_PE"},
                                                       {"PN_D_PROVPR", "MEDIASETT"}};
    for (const auto &[pannello, campo] : p) {
        const QString q = Quantita_q3(Numero_campo(QString::fromLatin1(campo)));
        // The panels are aligned right, and the trailing space keeps the figure off the border. An
        // empty quantity stays empty, without the space.
        Figlio<QLabel *>(QString::fromLatin1(pannello))->setText(q.isEmpty() ? QString() : q + QLatin1Char(' '));
    }
}

// Copies the article's lots from ARTLOT into the work table shown by the grid, adding the deposit
// name. It does nothing unless Didascalie_apertura has turned lots on and opened the work table.
void TFM_GESART::Carica_lotti(const QString &codice)
{
    if (!m_lotti || !m_buffer_lotti->IsOpen())
        return;
    // The grid is detached while its table is emptied and refilled, so it does not draw from
    // records that are changing.
    DBG_LOTTI->attachTable(nullptr);
    try {
        Tabella &b = *m_buffer_lotti;
        // Emptied before the code is examined, so an article with an empty code shows no lots
        // instead of those of the article before.
        b.Zap();
        const QString k = codice.trimmed().toUpper();
        Tabella_richiesta lotti(nullptr, QStringLiteral("ARTLOT"));
        if (lotti && !k.isEmpty()) {
            Tabella &l = *lotti.tabella();
            l.Refresh();
            l.SetOrder(1);
            l.SetSoftSeek(true);
            // The key is brought to exactly 20 characters, padded or cut: "AB12" gets 16 trailing
            // spaces. With soft seek a missing key stops at the next greater one, where the loop
            // condition fails at once and nothing is copied.
            l.Seek(k.leftJustified(20, QLatin1Char(' '), true));
            l.SetSoftSeek(false);
            const bool depositi = m_lotti_depositi;
            // Relies on order 1 keeping equal codes together: the loop ends at the first record
            // with another code.
            for (; !l.Eof() && l.GetTrimString("CODICE").toUpper() == k; l.Skip(1)) {
                Togli_messaggio_in_coda();
                b.AppendBlank();
                Copia_record(b, l);
                const int d = l.GetInteger("DEPOSITO");
                // NOMEDEP is not copied from ARTLOT and must be set on its own. Deposit 3 takes
                // the name at index 2; a number outside 1 to 32, or deposits not in use, gives the
                // "non specificato" text. The range test also protects the array access.
                b.ReplaceString("NOMEDEP", depositi && d >= 1 && d <= 32 ? m_nomi_depositi[size_t(d - 1)]
                                                                         : QStringLiteral("*** non specificato"));
                b.Commit();
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // Placed after the catch, so the grid gets its table back even when the copy stopped halfway,
    // and shows the rows written so far.
    DBG_LOTTI->attachTable(m_buffer_lotti.get());
}

void TFM_GESART::Pagina_mostrata(int indice)
{
    // The title of the page being left must be read before m_pagina_precedente is overwritten
    // below.
    const QString lasciata = PC_PAGINE->tabText(m_pagina_precedente);
    const QString pagina = PC_PAGINE->tabText(indice);
    m_pagina_precedente = indice;
    if (lasciata == QLatin1String("depositi"))
        Riepilogo_depositi();
    if (pagina == QLatin1String("clienti"))
        Aggiorna_variazioni();
    if (pagina == QLatin1String("dati")) {
        Riepilogo_progressivi();
        Pannelli_prezzo(true);
    }
    // A grid page opens on its first row and column.
    for (ui::WorkGrid *g : m_griglie)
        if (g && PC_PAGINE->widget(indice) && PC_PAGINE->widget(indice)->isAncestorOf(g)) {
            // The first visible column is used rather than column 0, which may be hidden, as in
            // the lots grid without deposits.
            const std::vector<int> visibili = g->visibleColumnsInOrder();
            g->goToRow(0, visibili.empty() ? 0 : visibili.front());
        }
    // Where the focus goes on the page just shown.
    QString campo = QStringLiteral("ED_CODICE");
    if (!Record_caricato || Scheda_modificabile) {
        auto abilitato = [this](const char *nome) {
            auto *w = Figlio<QWidget *>(QString::fromLatin1(nome));
            return w && w->isEnabled();
        };
        // Tab titles are compared literally, spaces and case included. Changing a title without
        // changing this table sends the focus to the code field.
        static const std::pair<const char *, const char *> campi[] = {{"classificazione", "ED_STATUS"},
                                                                      {"depositi", "AE_QTA1"},
                                                                      {"colori", "AE_COLORE1"},
                                                                      {"taglie", "AE_TAGLIA1"},
                                                                      {"dimensioni", "AE_PESOLORDO"},
                                                                      {"note", "ED_NOTE_A"},
                                                                      {"produzione", "ED_CODCOM"},
                                                                      {"clienti", "DBG_CLAL"},
                                                                      {"alternativi", "DBG_ARAL"},
                                                                      {"traduzioni", "DBG_TRA"},
                                                                      {"componenti", "DBG_COMP"},
                                                                      {"confezioni", "DBG_ARCF"},
                                                                      {"prodotto in formula", "DBG_FORMULA"},
                                                                      {"codici EAN variati", "DBG_EAN"},
                                                                      {" lotti ", "DBG_LOT"},
                                                                      {"aggiuntivi", "DBG_AGG"}};
        // On this page the focus stays where it is, as long as the card is editable or empty.
        if (pagina == QLatin1String("filtri"))
            return;
        // These three pages move the focus just when their first field is enabled; otherwise it
        // goes to the code field.
        if (pagina == QLatin1String("progressivi") && abilitato("AE_IMPEGNATO"))
            campo = QStringLiteral("AE_IMPEGNATO");
        else if (pagina == QLatin1String("listini") && abilitato("AE_PREZZO_1"))
            campo = QStringLiteral("AE_PREZZO_1");
        else if (pagina == QLatin1String("costi") && abilitato("AE_COSTO_ULT"))
            campo = QStringLiteral("AE_COSTO_ULT");
        for (const auto &[p, c] : campi)
            if (pagina == QLatin1String(p))
                campo = QString::fromLatin1(c);
    }
    if (auto *w = Figlio<QWidget *>(campo))
        w->setFocus(Qt::OtherFocusReason);
}

// Asks for the administrator password and, if it is refused, leaves everything as it was. With
// totale false the call does not withdraw a total permission given earlier.
void TFM_GESART::Abilitazione(bool totale)
{
    if (!Richiesta_password_amministratore(
            {}, QStringLiteral("ATTENZIONE !\n\nPer attivare l'opzione bisogna inputare la password."),
            PSW_AMMINISTRATORE, {}))
        return;
    m_momentanea = true;
    if (totale)
        Abilitazione_totale = true;
    for (int i = 0; i < PC_PAGINE->count(); ++i)
        if (PC_PAGINE->tabText(i) == QLatin1String("costi"))
            PC_PAGINE->setTabVisible(i, true);
    Abilita_pagine();
    // Needed because the dates beside the costs depend on Abilitazione_totale, which may have just
    // changed.
    Pannelli_derivati();
}

// Chooses the report by the name of the button pressed. The names tested return early, so the code
// at the end serves the one left, BTR_COSTIMEDI.
void TFM_GESART::Report_articolo(const QString &pulsante)
{
    const QString codice = m_codice->text().trimmed().toUpper();
    if (pulsante == QLatin1String("BTR_MOVIMENTAZIONE")) {
        // The opening function may not be set; the click then has no effect. The same holds for
        // Apri_riepilogo below.
        if (Apri_scheda_movimenti)
            Apri_scheda_movimenti(codice);
        return;
    }
    const QString oggi = Oggi().toString(QStringLiteral("dd.MM.yyyy"));
    if (pulsante == QLatin1String("BTR_IMPCLI") || pulsante == QLatin1String("BTR_ORDFOR") ||
        pulsante == QLatin1String("BTR_ARTCAM")) {
        // The number tells the summary which kind to show: 1 customer commitments, 2 supplier
        // orders, 3 campaigns. Today's date is passed for campaigns alone.
        const int genere = pulsante == QLatin1String("BTR_IMPCLI")   ? 1
                           : pulsante == QLatin1String("BTR_ORDFOR") ? 2
                                                                     : 3;
        if (Apri_riepilogo)
            Apri_riepilogo(codice, QStringLiteral("A"), genere == 3 ? oggi : QString(), genere);
        return;
    }
    const QString desc = Figlio<QLineEdit *>(QStringLiteral("ED_DESC"))->text().trimmed();
    // Lives on the stack and is passed by address, so the pointer is valid until this method
    // returns.
    Avanzamento_barra avanzamento(SB_INFO);
    if (pulsante == QLatin1String("BTR_PREZZIMEDI")) {
        Apri_lista_statistica_articolo({.codice = codice,
                                        .descrizione = desc,
                                        .anno = Sessione_corrente().Anno_lavoro,
                                        .tipo = 1,
                                        .avanzamento = &avanzamento});
        return;
    }
    // Purchase costs: for the supplier of the current alternative-supplier
    // row when that grid has rows and is shown.
    int mmcc = 0, ssss = 0;
    QString nome;
    ui::WorkGrid *g = Griglia(Griglia_articolo::Fornitori);
    if (g && g->isVisible() && g->rowCount() > 0 && g->currentRecNo() > 0 && g->table()) {
        Table &t = *g->table();
        // The table is moved to the grid's current record before reading, so the codes and the
        // name come from the highlighted row.
        t.Go(g->currentRecNo());
        mmcc = t.GetInteger("MMCC");
        ssss = t.GetInteger("SSSS");
        nome = t.GetTrimString("DESC");
    }
    // tipo 0 asks for purchase costs, where the call above uses 1 for selling prices.
    Apri_lista_statistica_articolo({.codice = codice,
                                    .descrizione = desc,
                                    .anno = Sessione_corrente().Anno_lavoro,
                                    .tipo = 0,
                                    .mmcc = mmcc,
                                    .ssss = ssss,
                                    .nominativo = nome,
                                    .avanzamento = &avanzamento});
}

} // namespace vorn
