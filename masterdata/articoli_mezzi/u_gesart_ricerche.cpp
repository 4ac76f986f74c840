// TFM_GESART: the lookup buttons beside the coded fields, the checks run
// when a coded field is left, the descriptions shown at load, the links to
// the previous and following codes and the catalogue import.

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "masterdata/articoli_mezzi/articolo_archivi.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "masterdata/articoli_mezzi/u_gesmez.h"
#include "platform/table/table_error.h"
#include "platform/ui/caption_label.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace vorn {

namespace {

// The lookup buttons: button, hint, the edit it fills, whether a
// description label stands beside it.
struct Pulsante_articolo
{
    // campo is the object name of an edit that must already be in the form, and its prefix
    // matters: Nome_etichetta derives the label's name from it, cutting "AE_SSSS_" or "ED_".
    const char *nome, *suggerimento, *campo;
    bool etichetta;
};

// Ricerca cuts "BTR_" off the button's name to reach the field, so BTR_CLASSE works on ED_CLASSE.
// Keep the two names aligned when adding a row, or give the button its own branch in Ricerca.
const Pulsante_articolo kPulsanti[] = {
    {"BTR_MCSSFORAB", "Ricerca il fornitore", "AE_SSSS_FORAB", true},
    {"BTR_MCSSRICAV", "Ricerca il codice contabile\r\nrelativo ai ricavi", "AE_SSSS_RICAV", true},
    {"BTR_ALIQUOTA", "Ricerca il codice iva", "ED_ALIQUOTA", true},
    {"BTR_GRUPPO", "Ricerca il gruppo merceologico", "ED_GRUPPO", true},
    {"BTR_SCONTI", "Ricerca la Classe di Sconto", "ED_CLASCONTI", false},
    {"BTR_CODICETRA", "Ricerca il codice per il calcolo del trasporto nei codici Vari", "ED_CODICETRA", false},
    {"BTR_CODICECOB", "Ricerca il codice per il calcolo del Cobat nei codici Vari", "ED_CODICECOB", false},
    {"BTR_CODICEADD", "Ricerca il codice per il calcolo dell'addizionale piombo nei codici Vari", "ED_CODICEADD",
     false},
    {"BTR_STATUS", "Ricerca lo status", "ED_STATUS", true},
    {"BTR_STATUSA", "Ricerca lo status", "ED_STATUSA", true},
    {"BTR_STATUSB", "Ricerca lo status", "ED_STATUSB", true},
    {"BTR_STATUSC", "Ricerca lo status", "ED_STATUSC", true},
    {"BTR_STATUSD", "Ricerca lo status", "ED_STATUSD", true},
    {"BTR_TIPO_PROD", "Ricerca il tipo prodotto", "ED_TIPO_PROD", true},
    {"BTR_CATEGORIA", "Ricerca la categoria", "ED_CATEGORIA", true},
    {"BTR_ZFORN", "Ricerca la sigla fornitore", "ED_ZFORN", true},
    {"BTR_CLASSE", "Ricerca la classe", "ED_CLASSE", true},
    {"BTR_IMBALLO", "Ricerca il codice imballo negli articoli", "ED_IMBALLO", false},
    {"BTR_IMBALLOB", "Ricerca il codice imballo negli articoli vari", "ED_IMBALLOB", false},
    {"BTR_IMBVUO_1", "Ricerca il codice imballo", "ED_IMBVUO_1", false},
    {"BTR_IMBVUO_2", "Ricerca il codice imballo", "ED_IMBVUO_2", false},
    {"BTR_ARTPRE", "Ricerca il codice precedente", "ED_CODICESOS", false},
};

// Shown by Ricerca when the code picked as previous is the article's own. Both sides are compared
// trimmed and in upper case, so "ab1 " in the code field equals "AB1" in the list.
const QString kDiverso = QStringLiteral("ATTENZIONE !\n\nIl Codice Successivo selezionato è uguale al Codice "
                                        "Articolo.\n\nImpossibile selezionare il codice.");

// "ED_STATUSB" -> "STATUSB"; "AE_SSSS_FORAB" -> "MCSSFORAB".
QString Nome_etichetta(const QString &campo)
{
    // The eight characters of "AE_SSSS_" are replaced by "MCSS" because the label describes the
    // whole MMCC/SSSS pair, not the second half alone. The labels are created and later found
    // through this same function, so a change here keeps both sides in step.
    if (campo.startsWith(QLatin1String("AE_SSSS_")))
        return QStringLiteral("LB_D_MCSS") + campo.mid(8);
    return QStringLiteral("LB_D_") + campo.mid(3);
}

// Kind of the status lookup of a field: "S", "A".."D" or "T".
QString Tipo_status(const QString &campo)
{
    // This test has to come before the last-letter rule: CATEGORIA ends in "A" and would otherwise
    // be looked up among the statuses of STATUSA.
    if (campo == QLatin1String("CATEGORIA"))
        return QStringLiteral("T");
    if (campo == QLatin1String("STATUS"))
        return QStringLiteral("S");
    return campo.right(1);
}

// The prefix test takes in STATUS itself and STATUSA to STATUSD. CATEGORIA is named apart because
// its codes go through the same status lookup, under kind "T".
bool Campo_status(const QString &campo)
{
    return campo == QLatin1String("CATEGORIA") || campo.startsWith(QLatin1String("STATUS"));
}

// These four fields hold codes of the "Vari" articles, so they go through Cerca_articolo_vario and
// not through the ordinary article table.
bool Campo_vario(const QString &campo)
{
    return campo == QLatin1String("IMBALLOB") || campo == QLatin1String("CODICETRA") ||
           campo == QLatin1String("CODICECOB") || campo == QLatin1String("CODICEADD");
}

} // namespace

// Each new widget goes after those already placed, so the order of the calls is the order on
// screen: first the button, then its description. A field that is not found is skipped.
void TFM_GESART::Accanto(const QString &campo, QWidget *w)
{
    // Right beside the field, after what already stands there.
    if (auto *e = Figlio<QWidget *>(campo))
        ui::placeBeside(e, w);
}

// The coded fields, the header PN_TESTATA with its horizontal layout and the toolbar TB_TESTATA
// must exist before this runs, since everything here is attached to them by name.
void TFM_GESART::Costruisci_ricerche()
{
    for (const Pulsante_articolo &p : kPulsanti) {
        const QString nome = QString::fromLatin1(p.nome);
        auto *b = new ui::LookupButton(nullptr, nome);
        b->setToolTip(QString::fromUtf8(p.suggerimento));
        // The name is captured by value because the loop variable is gone when the click arrives.
        // The buttons share one handler, which tells them apart by this name.
        connect(b, &QToolButton::clicked, this, [this, nome] { Ricerca(nome); });
        Accanto(QString::fromLatin1(p.campo), b);
        if (p.etichetta)
            Accanto(QString::fromLatin1(p.campo),
                    new ui::DescLabel(nullptr, Nome_etichetta(QString::fromLatin1(p.campo))));
    }
    // Makes BTR_FRASI1 to BTR_FRASI7 and BTR_CONSIGLI1 to BTR_CONSIGLI7, each beside the ED_ field
    // with the same ending. They get no description label.
    for (const char *tipo : {"FRASI", "CONSIGLI"})
        for (int i = 1; i <= 7; ++i) {
            const QString nome = QStringLiteral("BTR_") + QString::fromLatin1(tipo) + QString::number(i);
            auto *b = new ui::LookupButton(nullptr, nome);
            b->setToolTip(*tipo == 'F' ? QStringLiteral("Ricerca la frase di rischio")
                                       : QStringLiteral("Ricerca il consiglio di prudenza"));
            connect(b, &QToolButton::clicked, this, [this, nome] { Ricerca(nome); });
            Accanto(QStringLiteral("ED_") + QString::fromLatin1(tipo) + QString::number(i), b);
        }
    // The supplier's name on page "dati"; name, phones and person on "produzione".
    Accanto(QStringLiteral("ED_CODCOM"), new ui::DescLabel(nullptr, QStringLiteral("LB_D_FORNITORE_PRO")));
    // These three labels are anchored to LB_D_FORNITORE_PRO, so that label has to be placed first.
    // dati_fornitore fills them later by the same names.
    for (const char *n : {"LB_TELFOR", "LB_RESPONSABI", "LB_TELRES"})
        Accanto(QStringLiteral("LB_D_FORNITORE_PRO"), new ui::DescLabel(nullptr, QString::fromLatin1(n)));

    // The code's lookup beside the code; the catalogue import in the header's toolbar.
    auto *testata = Figlio<QWidget *>(QStringLiteral("PN_TESTATA"));
    auto *h = qobject_cast<QHBoxLayout *>(testata->layout());
    BTR_CODICE = new ui::LookupButton(testata, QStringLiteral("BTR_CODICE"));
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca l'articolo"));
    connect(BTR_CODICE, &QToolButton::clicked, this, [this] { Ricerca(QStringLiteral("BTR_CODICE")); });
    // indexOf gives the position of the code field, and one more puts the button directly to its
    // right. The code field must sit in this very layout for the position to be meaningful.
    h->insertWidget(h->indexOf(m_codice) + 1, BTR_CODICE);
    auto *comandi = Figlio<QWidget *>(QStringLiteral("TB_TESTATA"));
    BTR_CATALOGO = new ui::LookupButton(comandi, QStringLiteral("BTR_CATALOGO"));
    BTR_CATALOGO->setToolTip(QStringLiteral("Importa un codice dal Catalogo"));
    connect(BTR_CATALOGO, &QToolButton::clicked, this, [this] { BTR_CATALOGOClick(); });
    comandi->layout()->addWidget(BTR_CATALOGO);

    // "Legami tra codici (variati)": the following code and the chain.
    auto *legami = new QWidget;
    legami->setObjectName(QStringLiteral("GB_LEGAMI"));
    auto *hl = new QHBoxLayout(legami);
    hl->setContentsMargins(0, 0, 0, 0);
    auto *suc = new QLineEdit(legami);
    suc->setObjectName(QStringLiteral("ED_CODICESUC"));
    // The following code is not stored in this article: Descrizioni_caricate works it out from the
    // article that names this one as its previous code. It is therefore shown but not typed.
    suc->setReadOnly(true);
    // Each chain icon beside its own code.
    for (const char *n : {"IM_CATENAPRE", "IM_CATENASUC"}) {
        auto *b = new ui::LookupButton(legami, QString::fromLatin1(n));
        b->setToolTip(QStringLiteral("Codici precedenti e seguenti"));
        connect(b, &QToolButton::clicked, this, [this] { Catena_sostituti(); });
        hl->addWidget(b);
        // The caption and the following code are added after the first icon only, which gives the
        // row: first icon, "Seguente", ED_CODICESUC, second icon. Both icons open the same chain.
        if (QLatin1String(n) == QLatin1String("IM_CATENAPRE")) {
            hl->addWidget(new ui::CaptionLabel(QStringLiteral("Seguente"), legami));
            hl->addWidget(suc);
        }
    }
    // BTR_ARTPRE was already placed beside this field by the table loop, so the group lands after
    // that button.
    Accanto(QStringLiteral("ED_CODICESOS"), legami);
    // The filter serves the double click that opens the linked article. It is installed once the
    // group stands in the form, where the following code's edit can be found by name.
    for (const char *n : {"ED_CODICESOS", "ED_CODICESUC"})
        Figlio<QWidget *>(QString::fromLatin1(n))->installEventFilter(this);
}

// True when no grid has a cell editor open. Empty slots in m_griglie are skipped, so a grid that
// was not built counts as closed.
bool TFM_GESART::Griglia_chiusa() const
{
    for (const ui::WorkGrid *g : m_griglie)
        if (g && g->editorOpen())
            return false;
    return true;
}

bool TFM_GESART::eventFilter(QObject *o, QEvent *e)
{
    // While a grid cell is being edited the page must not change under it, so the ways to switch
    // page are swallowed here until the editor closes. PC_PAGINE is tested first because events
    // can arrive while it is still null.
    if (PC_PAGINE && (o == PC_PAGINE || o == PC_PAGINE->tabBar()) && !Griglia_chiusa()) {
        if (o == PC_PAGINE->tabBar() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Wheel))
            return true;
        // Only the combinations with Ctrl that move between pages are stopped. Qt reports
        // Ctrl+Shift+Tab as Key_Backtab, hence the separate key. A plain Tab or Page Down goes on
        // as usual.
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            const bool ctrl = k->modifiers() & Qt::ControlModifier;
            if (ctrl && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp ||
                         k->key() == Qt::Key_PageDown))
                return true;
        }
    }
    // The double click is acted upon but not consumed: it still reaches the base class, which
    // decides whether the edit gets it too.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o->objectName() == QLatin1String("ED_CODICESOS"))
            Carica_collegato(true);
        else if (o->objectName() == QLatin1String("ED_CODICESUC"))
            Carica_collegato(false);
    }
    return ui::FunctionForm::eventFilter(o, e);
}

// Gives null when no label has that name. Callers that build the name from a field must test for
// it, because fields such as ED_CLASCONTI have no description label.
ui::DescLabel *TFM_GESART::Etichetta(const QString &nome) const
{
    return Figlio<ui::DescLabel *>(nome);
}

// Shows one supplier on both pages, given its record number in the supplier table. The five labels
// are emptied before anything else, so whatever stops the method later cannot leave the previous
// supplier's data on screen.
void TFM_GESART::dati_fornitore(int record)
{
    for (const char *n : {"LB_D_MCSSFORAB", "LB_D_FORNITORE_PRO", "LB_TELFOR", "LB_RESPONSABI", "LB_TELRES"})
        if (auto *l = Etichetta(QString::fromLatin1(n)))
            l->clear();
    // Zero is the normal way to ask for empty labels, and it is also what Fornitore_della_coppia
    // returns for a missing supplier, so its result can be passed straight in.
    if (record <= 0)
        return;
    Tabella &f = m_archivi->fornitor();
    try {
        f.Refresh();
        f.Go(uint32_t(record));
        // A record number that leads past the end of the table shows nothing, like a missing
        // supplier.
        if (f.Eof())
            return;
        const QString nome = f.GetTrimString("RAG_SOC");
        Etichetta(QStringLiteral("LB_D_MCSSFORAB"))->setText(nome);
        Etichetta(QStringLiteral("LB_D_FORNITORE_PRO"))->setText(nome);
        // Puts a caption and a tail around a value, or gives nothing at all when the field is
        // empty, so no bare "Tel. " appears. With TELEFONO "123" and no TELEFAX the label reads
        // "Tel. 123" followed by three spaces.
        auto parte = [&f](const char *campo, const QString &prima, const QString &dopo) {
            const QString v = f.GetTrimString(campo);
            return v.isEmpty() ? QString() : prima + v + dopo;
        };
        Etichetta(QStringLiteral("LB_TELFOR"))
            ->setText(parte("TELEFONO", QStringLiteral("Tel. "), QStringLiteral("   ")) +
                      parte("TELEFAX", QStringLiteral("Fax "), {}));
        Etichetta(QStringLiteral("LB_RESPONSABI"))->setText(f.GetTrimString("RESPONSABI"));
        Etichetta(QStringLiteral("LB_TELRES"))
            ->setText(parte("TELRES", QStringLiteral("Tel. "), QStringLiteral("   ")) +
                      parte("CELLULARE", QStringLiteral("Cell. "), {}));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

// The supplier of the pair, 0 when either code is below 1 or it is missing.
int TFM_GESART::Fornitore_della_coppia(int mmcc, int ssss, QString &nome)
{
    // The name is emptied before the range check, so a caller reusing its variable never keeps the
    // name of an earlier supplier.
    nome.clear();
    if (mmcc < 1 || ssss < 1)
        return 0;
    Conto_cercato fornitore{
        .fornitor = &m_archivi->fornitor(), .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("F")};
    const int r = Trova_conto(fornitore);
    nome = fornitore.nome;
    return r;
}

// Keeps three things together: the remembered pair, the two edits and the labels. Uscita_codice
// compares the edits with the remembered pair to see whether the user changed something, so
// changing one side alone would upset that check. Passing 0, 0, 0 removes the supplier.
void TFM_GESART::Imposta_fornitore(int mmcc, int ssss, int record)
{
    m_mmcc_for = mmcc;
    m_ssss_for = ssss;
    Imposta_testo(QStringLiteral("MMCC_FORAB"), Intero_o_vuoto(mmcc));
    Imposta_testo(QStringLiteral("SSSS_FORAB"), Intero_o_vuoto(ssss));
    dati_fornitore(record);
}

// Applies a chosen sigla together with the supplier it points to. There are three outcomes:
// without a complete pair the sigla stays and the supplier is emptied; with an unknown pair both
// are emptied after a message; with a known pair both are set.
void TFM_GESART::Sigla_scelta(const QString &sigla, const QString &fornitore, int mmcc, int ssss)
{
    auto *zforn = Figlio<QLineEdit *>(QStringLiteral("ED_ZFORN"));
    zforn->setText(sigla);
    Etichetta(QStringLiteral("LB_D_ZFORN"))->setText(fornitore);
    if (mmcc < 1 || ssss < 1) {
        Imposta_fornitore(0, 0, 0);
        return;
    }
    QString nome;
    const int record = Fornitore_della_coppia(mmcc, ssss, nome);
    // The sigla was already written to the edit above, so refusing it means taking back the text
    // and its description as well as the supplier.
    if (record <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl MMCC/SSSS ") + QString::number(mmcc) + QLatin1Char('/') +
                         QString::number(ssss) + QStringLiteral(" specificato nella sigla") + QLatin1Char('\n') +
                         QStringLiteral("selezionata è inesistente in archivio Fornitori.") + QStringLiteral("\n\n") +
                         QStringLiteral("Impossibile selezionare la Sigla Fornitore."));
        zforn->clear();
        Etichetta(QStringLiteral("LB_D_ZFORN"))->clear();
        Imposta_fornitore(0, 0, 0);
        return;
    }
    Imposta_fornitore(mmcc, ssss, record);
}

// Looks a coded field up without the list: the record (0 = not found) and
// its description. tipo_libero: statuses of any kind (the load).
int TFM_GESART::Cerca_codice_campo(const QString &campo, const QString &codice, QString &descrizione, bool tipo_libero)
{
    // The lookups also return the code they found. It is not needed here, because the caller
    // already has the typed code and wants only the record and the description.
    QString trovato;
    descrizione.clear();
    // The lookups over a request give back the description alone.
    const auto per_richiesta = [&descrizione](int (*cerca)(Codice_cercato &), Codice_cercato richiesta) {
        const int r = cerca(richiesta);
        descrizione = richiesta.descrizione;
        return r;
    };
    if (campo == QLatin1String("CLASSE"))
        return Cerca_classe(codice, descrizione, trovato, false, nullptr);
    if (campo == QLatin1String("GRUPPO"))
        return Cerca_gruppo(codice, descrizione, trovato, false, nullptr, 1);
    if (Campo_status(campo))
        return per_richiesta(Cerca_status_articolo,
                             {.codice = codice, .tipo = tipo_libero ? QString() : Tipo_status(campo)});
    if (campo == QLatin1String("TIPO_PROD"))
        return Cerca_tipo_prodotto(codice, descrizione, trovato, false, nullptr, false);
    if (campo == QLatin1String("CLASCONTI"))
        return Cerca_classe_sconto(codice, descrizione, trovato, false, false, nullptr);
    // The same two filters are used when Ricerca opens the list, so a typed code and a picked code
    // are held to the same rule.
    if (campo == QLatin1String("ALIQUOTA"))
        return per_richiesta(Cerca_codice_iva, {.codice = codice,
                                                .filtro_xbase = QString::fromLatin1(kFiltro_iva_vendite),
                                                .filtro_sql = QString::fromLatin1(kFiltro_iva_vendite_sql)});
    if (Campo_vario(campo)) {
        Articolo_vario_cercato vario{.codice = codice};
        const int r = Cerca_articolo_vario(vario);
        descrizione = vario.descrizione;
        return r;
    }
    if (campo == QLatin1String("IMBVUO_1") || campo == QLatin1String("IMBVUO_2"))
        return per_richiesta(Cerca_imballo, {.codice = codice});
    // The numbered fields of a kind share one table, so only the beginning of the name counts:
    // FRASI1 to FRASI7 read TAB_FRA, the CONSIGLI ones TAB_COP.
    if (campo.startsWith(QLatin1String("FRASI")) || campo.startsWith(QLatin1String("CONSIGLI"))) {
        Tabella_richiesta t(nullptr,
                            campo.startsWith(QLatin1Char('F')) ? QStringLiteral("TAB_FRA") : QStringLiteral("TAB_COP"));
        if (!t)
            return 0;
        t->Refresh();
        t->SetOrder(1);
        const QString k = codice.trimmed().toUpper();
        // The key is padded or cut to three characters, so finding it is not enough: "ABCD" would
        // be sought as "ABC" and land on that record. Comparing the whole code afterwards rejects
        // it. A shorter code such as "A" is sought as "A" and two spaces.
        if (t->Seek(k.leftJustified(3, QLatin1Char(' '), true)) && t->GetTrimString("CODICE").toUpper() == k) {
            descrizione = t->GetTrimString("DESC1");
            return int(t->RecNo());
        }
        return 0;
    }
    // A field without a branch above counts as not found, with an empty description.
    return 0;
}

// A generic list over a code table: true when a record was chosen, its
// code and description returned.
bool TFM_GESART::Lista_tabella(const QString &tabella, const QString &titolo, const QString &campo_desc, int larghezza,
                               const QString &codice, QString &scelto, QString &descrizione)
{
    // Both results are emptied first, so a false return leaves no text from an earlier choice.
    scelto.clear();
    descrizione.clear();
    Tabella_richiesta t(nullptr, tabella);
    if (!t)
        return false;
    try {
        t->Refresh();
        t->SetOrder(1);
        // With soft seek a code that does not exist leaves the table on the next higher one, and
        // the list opens near what was typed. The setting stays on the table, so it is switched
        // off again right after the search.
        t->SetSoftSeek(true);
        const bool ok = t->Seek(codice.trimmed().toUpper());
        t->SetSoftSeek(false);
        // A code beyond the last one leaves the table at its end, where the list would have no
        // record to start from, so it starts from the top.
        if (!ok && t->Eof())
            t->GoTop();
        if (!Apri_lista(
                *t.tabella(),
                {.titolo = titolo,
                 .colonne = {{.campo = QStringLiteral("CODICE"),
                              .didascalia = QStringLiteral("Codice"),
                              .larghezza = larghezza,
                              .ordine = 1,
                              .chiave = QStringLiteral("UPPER(\"°\")")},
                             {.campo = campo_desc, .didascalia = QStringLiteral("Descrizione"), .larghezza = 230}}}) ||
            t->Eof())
            return false;
        // The list leaves the table on the chosen record, so the code and the description are read
        // from there without another search.
        scelto = t->GetTrimString("CODICE").toUpper();
        descrizione = t->GetTrimString(campo_desc.toLatin1().constData());
        return true;
    } catch (const TableError &e) {
        // The error may have come between switching soft seek on and off, so it is switched off
        // here too.
        t->SetSoftSeek(false);
        Mostra_errore_tabella(e);
        return false;
    }
}

// The lookups use the same article table as the card and leave it on another record and in another
// order. This puts back the card's order and record, and must follow each such use. For an article
// not yet stored, with Record_corrente at 0, only the order is restored.
void TFM_GESART::Riposiziona_articolo()
{
    Tabella &a = m_archivi->articoli();
    try {
        a.Refresh();
        a.SetOrder(Ordine_articoli);
        if (Record_corrente > 0)
            a.Go(Record_corrente);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

// Opens the list of one button and writes the choice into its fields. Lookups that need more than
// a code and a description have their own branch and return; the rest meet in the common ending.
// Uscita_codice calls it too, with a button's name, when a typed code is not found.
void TFM_GESART::Ricerca(const QString &pulsante)
{
    if (pulsante == QLatin1String("BTR_CODICE")) {
        Tabella &a = m_archivi->articoli();
        // Stays 0, meaning no depot, unless the "depositi" page is visible and the user's depot
        // lies between 1 and 32. A user with depot 5 passes 5; with the page hidden, or with depot
        // 33, the list gets 0.
        int deposito = 0;
        for (int i = 0; i < PC_PAGINE->count(); ++i)
            if (PC_PAGINE->tabText(i) == QLatin1String("depositi") && PC_PAGINE->isTabVisible(i) &&
                Sessione_corrente().Deposito_utente >= 1 && Sessione_corrente().Deposito_utente <= 32)
                deposito = Sessione_corrente().Deposito_utente;
        int r = 0;
        try {
            const Impostazioni_magazzino m = Leggi_magazzino(m_archivi->tab_mag());
            r = Apri_lista_articoli(a, {.codice = m_codice->text().trimmed(),
                                        .caratteri = m.gruusati,
                                        .artagg = &m_archivi->laterale(Griglia_articolo::Aggiuntivi),
                                        .listini = &m_archivi->listini(),
                                        .fornitor = &m_archivi->fornitor(),
                                        .depositi = &m_archivi->depositi(),
                                        .deposito = deposito});
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        // An error above leaves r at 0 and so ends like a closed list: the card stays as it is and
        // the cursor returns to the code.
        if (r > 0)
            Carica_scheda_articolo(uint32_t(r), false);
        else
            m_codice->setFocus(Qt::OtherFocusReason);
        return;
    }
    // "BTR_CLASSE" becomes "CLASSE" and then ED_CLASSE. The two buttons for MMCC/SSSS pairs have
    // no single ED_ field, so their branches do not use edit.
    const QString campo = pulsante.mid(4);
    auto *edit = Figlio<QLineEdit *>(QStringLiteral("ED_") + campo);
    QString scelto, descrizione;
    if (pulsante == QLatin1String("BTR_MCSSFORAB")) {
        int r = 0;
        try {
            r = Apri_lista_fornitori(m_archivi->fornitor(), {}, Stringa_in_intero(Testo(QStringLiteral("MMCC_FORAB"))),
                                     2, Stringa_in_intero(Testo(QStringLiteral("SSSS_FORAB"))));
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        Tabella &f = m_archivi->fornitor();
        // The pair is read from the record on which the list left the table. A supplier with
        // either half at 0 is refused like a closed list, because the pair could not be found
        // again later.
        if (r > 0 && f.GetInteger("MMCC") > 0 && f.GetInteger("SSSS") > 0) {
            Imposta_fornitore(f.GetInteger("MMCC"), f.GetInteger("SSSS"), r);
            Fuoco({}, QStringLiteral("AE_SSSS_FORAB"));
        } else {
            // Leaving the list without a choice empties the supplier, even one that was valid
            // before, and the cursor goes back to the first half of the pair.
            Imposta_fornitore(0, 0, 0);
            Fuoco({}, QStringLiteral("AE_MMCC_FORAB"));
        }
        return;
    }
    if (pulsante == QLatin1String("BTR_MCSSRICAV")) {
        // The request works both ways: it takes in the pair now in the edits and brings back the
        // chosen one with its name.
        Codice_contabile_scelto scelta{.mmcc = Stringa_in_intero(Testo(QStringLiteral("MMCC_RICAV"))),
                                       .ssss = Stringa_in_intero(Testo(QStringLiteral("SSSS_RICAV"))),
                                       .tipo = QStringLiteral("P"),
                                       .titolo = QStringLiteral("Piano dei conti"),
                                       .ordine_mancato = 0};
        const int r = Apri_lista_codici_contabili(scelta);
        const QString &nome = scelta.nome;
        // Without a choice the pair becomes 0/0 in the members, and the description is emptied
        // further down. Uscita_codice later compares the edits with these members.
        m_mmcc_ric = r > 0 ? scelta.mmcc : 0;
        m_ssss_ric = r > 0 ? scelta.ssss : 0;
        Imposta_testo(QStringLiteral("MMCC_RICAV"), Intero_o_vuoto(m_mmcc_ric));
        Imposta_testo(QStringLiteral("SSSS_RICAV"), Intero_o_vuoto(m_ssss_ric));
        Etichetta(QStringLiteral("LB_D_MCSSRICAV"))->setText(r > 0 ? nome : QString());
        Fuoco({}, r > 0 ? QStringLiteral("AE_SSSS_RICAV") : QStringLiteral("AE_MMCC_RICAV"));
        return;
    }
    if (pulsante == QLatin1String("BTR_ZFORN")) {
        // The table is opened here and handed to the search so that it stands on the chosen sigla
        // afterwards: MMCC and SSSS are then read from that record. If it cannot be opened, the
        // outcome is the same as no choice.
        Tabella_richiesta sigle(nullptr, QStringLiteral("ARTCASF"));
        QString fornitore, sigla;
        const int r = sigle ? Cerca_sigla_fornitore(edit->text(), fornitore, sigla, true, sigle.tabella()) : 0;
        if (r > 0)
            Sigla_scelta(sigla, fornitore, sigle->GetInteger("MMCC"), sigle->GetInteger("SSSS"));
        else {
            // Only the sigla and its description are emptied; the supplier's pair stays as it was.
            edit->clear();
            Etichetta(QStringLiteral("LB_D_ZFORN"))->clear();
        }
        Fuoco({}, QStringLiteral("ED_ZFORN"));
        return;
    }
    if (pulsante == QLatin1String("BTR_IMBALLO")) {
        int r = 0;
        try {
            r = Apri_lista_articoli(m_archivi->articoli(), {.codice = edit->text().trimmed(),
                                                            .listini = &m_archivi->listini(),
                                                            .fornitor = &m_archivi->fornitor()});
            // The code has to be read while the table is still on the chosen record, before
            // Riposiziona_articolo moves it back. Without a choice scelto stays empty and the
            // field is emptied.
            if (r > 0)
                scelto = m_archivi->articoli().GetTrimString("CODICE").toUpper();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        edit->setText(scelto);
        Riposiziona_articolo();
        Fuoco({}, edit->objectName());
        return;
    }
    if (pulsante == QLatin1String("BTR_ARTPRE")) {
        int r = 0;
        try {
            r = Apri_lista_articoli(m_archivi->articoli(),
                                    {.listini = &m_archivi->listini(), .fornitor = &m_archivi->fornitor()});
            if (r > 0)
                scelto = m_archivi->articoli().GetTrimString("CODICE").toUpper();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        if (r > 0) {
            if (scelto == m_codice->text().trimmed().toUpper())
                Mostra_messaggio(kDiverso);
            else {
                edit->setText(scelto);
                m_rec_precedente = uint32_t(r);
            }
        }
        // This runs whatever the outcome, since even a list closed without a choice may have moved
        // the article table.
        Riposiziona_articolo();
        Fuoco({}, QStringLiteral("ED_CODICESOS"));
        return;
    }
    if (!edit)
        return;
    // The lookups over a request, their results where the others leave theirs.
    const auto per_richiesta = [&](int (*cerca)(Codice_cercato &), Codice_cercato richiesta) {
        const int r = cerca(richiesta);
        descrizione = richiesta.descrizione;
        scelto = richiesta.codice_trovato;
        return r;
    };
    int r = 0;
    if (campo == QLatin1String("CLASSE"))
        r = Cerca_classe(edit->text(), descrizione, scelto, true, nullptr);
    else if (campo == QLatin1String("GRUPPO"))
        r = Cerca_gruppo(edit->text(), descrizione, scelto, true, nullptr, 1);
    else if (Campo_status(campo))
        r = per_richiesta(Cerca_status_articolo, {.codice = edit->text(), .lista = true, .tipo = Tipo_status(campo)});
    else if (campo == QLatin1String("TIPO_PROD"))
        r = Cerca_tipo_prodotto(edit->text(), descrizione, scelto, true, nullptr, false);
    else if (pulsante == QLatin1String("BTR_SCONTI")) {
        edit = Figlio<QLineEdit *>(QStringLiteral("ED_CLASCONTI"));
        r = Cerca_classe_sconto(edit->text(), descrizione, scelto, true, false, nullptr);
    } else if (campo == QLatin1String("ALIQUOTA")) {
        r = per_richiesta(Cerca_codice_iva, {.codice = edit->text(),
                                             .lista = true,
                                             .filtro_xbase = QString::fromLatin1(kFiltro_iva_vendite),
                                             .filtro_sql = QString::fromLatin1(kFiltro_iva_vendite_sql)});
    } else if (Campo_vario(campo)) {
        // Blocked and deactivated codes are refused in the list.
        Articolo_vario_cercato vario{
            .codice = edit->text().trimmed(), .controlla_stato = true, .messaggi = true, .lista = true};
        r = Cerca_articolo_vario(vario);
        scelto = vario.codice_trovato;
        descrizione = vario.descrizione;
    } else if (campo.startsWith(QLatin1String("IMBVUO")))
        r = per_richiesta(Cerca_imballo, {.codice = edit->text(), .lista = true});
    else if (campo.startsWith(QLatin1String("FRASI")))
        r = Lista_tabella(QStringLiteral("TAB_FRA"), QStringLiteral("Frasi di rischio"), QStringLiteral("DESC1"), 50,
                          edit->text(), scelto, descrizione);
    else if (campo.startsWith(QLatin1String("CONSIGLI")))
        r = Lista_tabella(QStringLiteral("TAB_COP"), QStringLiteral("Consigli di prudenza"), QStringLiteral("DESC1"),
                          50, edit->text(), scelto, descrizione);
    // Common ending: a choice replaces the text and the description, anything else empties both. A
    // code that was not confirmed in the list is therefore not left in the field.
    edit->setText(r > 0 ? scelto : QString());
    if (auto *l = Etichetta(Nome_etichetta(edit->objectName())))
        l->setText(r > 0 ? descrizione : QString());
    // A changed or emptied VAT code affects the prices as well. Uscita_codice makes the same two
    // calls when the code is typed instead of picked.
    if (campo == QLatin1String("ALIQUOTA")) {
        Aggiorna_aliquota();
        Pannelli_prezzo();
    }
    Fuoco({}, edit->objectName());
}

// Checks a coded field when the cursor leaves it. True means that the field is one of those
// handled here, not that its code is valid; false leaves the field to the caller.
bool TFM_GESART::Uscita_codice(QWidget *w)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return false;
    const QString nome = e->objectName();
    const QString campo = nome.mid(3);
    // An empty code is accepted and empties the description; a code that is found shows its
    // description; an unknown one is passed to Ricerca. The text is trimmed for the search only,
    // the edit keeps what was typed.
    auto lista_se_manca = [&](bool etichetta) {
        QString descrizione;
        const QString codice = e->text().trimmed();
        const int r = codice.isEmpty() ? 0 : Cerca_codice_campo(campo, codice, descrizione, false);
        if (codice.isEmpty() || r > 0) {
            if (etichetta)
                if (auto *l = Etichetta(Nome_etichetta(nome)))
                    l->setText(descrizione);
            if (campo == QLatin1String("ALIQUOTA")) {
                Aggiorna_aliquota();
                Pannelli_prezzo();
            }
            return;
        }
        Ricerca(nome == QLatin1String("ED_CLASCONTI") ? QStringLiteral("BTR_SCONTI") : QStringLiteral("BTR_") + campo);
    };
    if (nome == QLatin1String("ED_CLASSE") || nome == QLatin1String("ED_GRUPPO") ||
        nome == QLatin1String("ED_ALIQUOTA") || nome == QLatin1String("ED_CATEGORIA") ||
        nome == QLatin1String("ED_TIPO_PROD") || nome.startsWith(QLatin1String("ED_STATUS"))) {
        lista_se_manca(true);
        return true;
    }
    // These fields have no description label, so a good code changes nothing on screen and only an
    // unknown one has an effect.
    if (nome.startsWith(QLatin1String("ED_FRASI")) || nome.startsWith(QLatin1String("ED_CONSIGLI")) ||
        nome == QLatin1String("ED_IMBALLOB") || nome == QLatin1String("ED_CODICETRA") ||
        nome == QLatin1String("ED_CODICECOB") || nome == QLatin1String("ED_CODICEADD") ||
        nome == QLatin1String("ED_CLASCONTI") || nome.startsWith(QLatin1String("ED_IMBVUO_"))) {
        lista_se_manca(false);
        return true;
    }
    if (nome == QLatin1String("AE_MMCC_FORAB") || nome == QLatin1String("AE_MMCC_RICAV")) {
        const bool forn = nome.endsWith(QLatin1String("FORAB"));
        // References, so that the lines below update the remembered pair of the supplier or of the
        // revenue account with the same code.
        int &mmcc = forn ? m_mmcc_for : m_mmcc_ric;
        int &ssss = forn ? m_ssss_for : m_ssss_ric;
        const int digitato = Stringa_in_intero(e->text());
        // The second half has meaning only within its first half. With 40/12 remembered, passing
        // through the field with 40 keeps the 12, while typing 41 empties it together with the
        // description. An empty or zero value always goes on to the emptying.
        if (digitato == mmcc && digitato > 0)
            return true;
        mmcc = digitato;
        ssss = 0;
        Imposta_testo(forn ? QStringLiteral("SSSS_FORAB") : QStringLiteral("SSSS_RICAV"), {});
        if (forn)
            dati_fornitore(0);
        else
            Etichetta(QStringLiteral("LB_D_MCSSRICAV"))->clear();
        return true;
    }
    if (nome == QLatin1String("AE_SSSS_FORAB") || nome == QLatin1String("AE_SSSS_RICAV")) {
        const bool forn = nome.endsWith(QLatin1String("FORAB"));
        const int mmcc = Stringa_in_intero(Testo(forn ? QStringLiteral("MMCC_FORAB") : QStringLiteral("MMCC_RICAV")));
        const int ssss = Stringa_in_intero(e->text());
        const int vm = forn ? m_mmcc_for : m_mmcc_ric, vs = forn ? m_ssss_for : m_ssss_ric;
        // The pair is checked when it is half filled or differs from the remembered one. With
        // 40/12 remembered, 40/12 passes at once; 40/0 is checked even if already remembered,
        // since one half is missing; 0/0 over 0/0 passes, so the pair may be left empty.
        if (!((mmcc > 0) != (ssss > 0) || mmcc != vm || ssss != vs))
            return true;
        QString nome_conto;
        int r = 0;
        if (forn) {
            r = Fornitore_della_coppia(mmcc, ssss, nome_conto);
        } else {
            Conto_cercato ricavi{.mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("P")};
            r = Trova_conto(ricavi);
            nome_conto = ricavi.nome;
        }
        // Reached by unknown pairs and by half-filled ones. The list then decides the outcome,
        // because Ricerca sets the pair or empties it.
        if (r <= 0) {
            Ricerca(forn ? QStringLiteral("BTR_MCSSFORAB") : QStringLiteral("BTR_MCSSRICAV"));
            return true;
        }
        if (forn) {
            Imposta_fornitore(mmcc, ssss, r);
        } else {
            // The remembered pair changes only after the account was found, so that it stands for
            // a checked pair.
            m_mmcc_ric = mmcc;
            m_ssss_ric = ssss;
            Etichetta(QStringLiteral("LB_D_MCSSRICAV"))->setText(nome_conto);
        }
        return true;
    }
    if (nome == QLatin1String("ED_ZFORN")) {
        Tabella_richiesta sigle(nullptr, QStringLiteral("ARTCASF"));
        QString fornitore, sigla;
        const QString codice = e->text().trimmed();
        const int r =
            sigle && !codice.isEmpty() ? Cerca_sigla_fornitore(codice, fornitore, sigla, false, sigle.tabella()) : 0;
        if (!codice.isEmpty() && r <= 0) {
            Ricerca(QStringLiteral("BTR_ZFORN"));
            return true;
        }
        // An empty sigla gets here with an empty name and just clears the label; the supplier is
        // not touched. A sigla that was found is applied at each exit, so it sets its supplier
        // again even if the text did not change.
        Etichetta(QStringLiteral("LB_D_ZFORN"))->setText(fornitore);
        if (r > 0)
            Sigla_scelta(sigla, fornitore, sigle->GetInteger("MMCC"), sigle->GetInteger("SSSS"));
        return true;
    }
    if (nome == QLatin1String("ED_IMBALLO") || nome == QLatin1String("ED_CODICESOS") ||
        nome == QLatin1String("ED_COD_ART_FO")) {
        e->setText(e->text().trimmed());
        const QString codice = e->text().toUpper();
        Tabella &a = m_archivi->articoli();
        uint32_t trovato = 0;
        try {
            // The supplier's own article code is sought in order 3, the other two fields in order
            // 1, which follows our article code.
            const int ordine = nome == QLatin1String("ED_COD_ART_FO") ? 3 : 1;
            QString pulito = codice;
            // Our codes are sought without the characters listed in gruusati, spaces excepted. If
            // the list held "." and "-", then "AB.12-3" would be sought as "AB123". The supplier's
            // code is left as typed.
            if (ordine == 1)
                for (QChar c : Leggi_magazzino(m_archivi->tab_mag()).gruusati)
                    if (c != QLatin1Char(' '))
                        pulito.remove(c);
            a.Refresh();
            a.SetOrder(ordine);
            // The key is cut to 20 characters, so the full comparison is what rejects a longer
            // code whose beginning matches. An empty code is not sought and leaves trovato at 0.
            if (!pulito.isEmpty() && a.Seek(pulito.leftJustified(20, QLatin1Char(' '), true)) &&
                a.GetTrimString(ordine == 3 ? "COD_ART_FO" : "CODICE").toUpper() == pulito)
                trovato = a.RecNo();
        } catch (const TableError &err) {
            Mostra_errore_tabella(err);
        }
        // The record number is already saved in trovato, so the table can go back to the card's
        // article before a message or a list opens.
        Riposiziona_articolo();
        if (nome == QLatin1String("ED_COD_ART_FO")) {
            // This is only a warning: the code stays. The card's own record is left out, otherwise
            // an unchanged code would report itself.
            if (trovato > 0 && trovato != Record_corrente)
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Articolo Fornitore già presente in Tabella"));
        } else if (nome == QLatin1String("ED_IMBALLO")) {
            if (!codice.isEmpty() && trovato == 0)
                Ricerca(QStringLiteral("BTR_IMBALLO"));
        } else if (codice.isEmpty()) {
            // Emptying the field also drops the remembered record, so the link no longer leads
            // anywhere.
            m_rec_precedente = 0;
        } else if (trovato == 0 || codice == m_codice->text().trimmed().toUpper()) {
            // A code that does not exist and the article's own code are treated alike, since
            // neither can be a previous article.
            Ricerca(QStringLiteral("BTR_ARTPRE"));
        } else {
            m_rec_precedente = trovato;
        }
        return true;
    }
    return false;
}

// Fills the descriptions and links of an article just loaded. It reads the values from the loaded
// data, not from the edits, and opens no lists: a code that is no longer found does not interrupt
// the load.
void TFM_GESART::Descrizioni_caricate(const Dati_articolo &s)
{
    auto testo = [&s](const char *c) { return s.articolo.value(QString::fromLatin1(c)).trimmed(); };
    for (const char *c : {"CLASSE", "GRUPPO", "ALIQUOTA", "CATEGORIA", "STATUS", "STATUSA", "STATUSB", "STATUSC",
                          "STATUSD", "TIPO_PROD"}) {
        QString descrizione;
        const QString codice = testo(c);
        if (!codice.isEmpty())
            Cerca_codice_campo(QString::fromLatin1(c), codice, descrizione, true);
        // The label is written even for an empty code, so the description of the article shown
        // before does not remain.
        if (auto *l = Etichetta(QStringLiteral("LB_D_") + QString::fromLatin1(c)))
            l->setText(descrizione);
    }
    // The remembered pairs start from the stored values, so that passing through these fields
    // without changing them does not trigger a new check.
    m_mmcc_for = Stringa_in_intero(testo("MMCC_FORAB"));
    m_ssss_for = Stringa_in_intero(testo("SSSS_FORAB"));
    m_mmcc_ric = Stringa_in_intero(testo("MMCC_RICAV"));
    m_ssss_ric = Stringa_in_intero(testo("SSSS_RICAV"));
    QString nome;
    dati_fornitore(Fornitore_della_coppia(m_mmcc_for, m_ssss_for, nome));
    nome.clear();
    if (m_mmcc_ric > 0 || m_ssss_ric > 0) {
        Conto_cercato ricavi{.mmcc = m_mmcc_ric, .ssss = m_ssss_ric, .tipo = QStringLiteral("P")};
        Trova_conto(ricavi);
        nome = ricavi.nome;
    }
    Etichetta(QStringLiteral("LB_D_MCSSRICAV"))->setText(nome);
    QString fornitore, sigla;
    // Only the name is wanted, so no table is passed to read a pair from. Sigla_scelta is not
    // called either: loading must show the stored supplier, not replace it with the one of the
    // sigla.
    if (!testo("ZFORN").isEmpty())
        Cerca_sigla_fornitore(testo("ZFORN"), fornitore, sigla, false, nullptr);
    Etichetta(QStringLiteral("LB_D_ZFORN"))->setText(fornitore);

    // Links to the previous and the following article.
    m_rec_precedente = m_rec_seguente = 0;
    Figlio<QLineEdit *>(QStringLiteral("ED_CODICESUC"))->clear();
    Tabella &a = m_archivi->articoli();
    try {
        // Without this setting both links stay at 0, and a double click on the codes does nothing
        // because Carica_collegato requires a record.
        if (Leggi_magazzino(m_archivi->tab_mag()).decimali == QLatin1String("S")) {
            const QString sos = testo("CODICESOS").toUpper();
            a.Refresh();
            a.SetOrder(1);
            if (!sos.isEmpty() && a.Seek(sos.leftJustified(20, QLatin1Char(' '), true)) &&
                a.GetTrimString("CODICE").toUpper() == sos)
                m_rec_precedente = a.RecNo();
            const QString codice = s.Codice().trimmed().toUpper();
            // Order 7 is searched by CODICESOS to go the other way: the following article is the
            // one that names this one as previous. If A2 has A1 in CODICESOS, loading A1 shows A2
            // here. Where several do, the first in this order is taken.
            a.SetOrder(7);
            if (!codice.isEmpty() && a.Seek(codice.leftJustified(20, QLatin1Char(' '), true)) &&
                a.GetTrimString("CODICESOS").toUpper() == codice) {
                m_rec_seguente = a.RecNo();
                Figlio<QLineEdit *>(QStringLiteral("ED_CODICESUC"))->setText(a.GetTrimString("CODICE"));
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // Stands after the catch so that the table returns to the card's article even when a search
    // failed halfway.
    Riposiziona_articolo();
}

void TFM_GESART::Carica_collegato(bool precedente)
{
    const QString testo =
        Figlio<QLineEdit *>(precedente ? QStringLiteral("ED_CODICESOS") : QStringLiteral("ED_CODICESUC"))->text();
    const uint32_t record = precedente ? m_rec_precedente : m_rec_seguente;
    // Both the text and the record number are required. The number changes only when the field is
    // left, so a text just deleted must by itself be enough to stop the jump.
    if (!Record_caricato || testo.trimmed().isEmpty() || record == 0)
        return;
    Carica_scheda_articolo(record, false);
}

void TFM_GESART::Catena_sostituti()
{
    // The chain starts from a stored article, so there is nothing to show until one is loaded.
    if (!Record_caricato)
        return;
    int r = 0;
    try {
        r = Apri_lista_sostituti(m_archivi->articoli(), Record_corrente, Ordine_articoli);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // Neither a closed list nor an error loads anything; only a chosen record replaces the card.
    if (r > 0)
        Carica_scheda_articolo(uint32_t(r), false);
}

void TFM_GESART::BTR_CATALOGOClick()
{
    // The import is for an empty card only: with an article loaded it does nothing. The test on
    // the button matters for calls other than a click, since Qt sends no clicks from a disabled
    // button.
    if (Record_caricato || !BTR_CATALOGO->isEnabled())
        return;
    int r = 0;
    try {
        r = Cerca_articolo_catalogo(
            m_archivi->articoli(),
            {.tab_mag = &m_archivi->tab_mag(), .artagg = &m_archivi->laterale(Griglia_articolo::Aggiuntivi)});
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // The search returns a record of the article table, so an imported article is opened like one
    // picked from the list.
    if (r > 0)
        Carica_scheda_articolo(uint32_t(r), false);
}

} // namespace vorn
