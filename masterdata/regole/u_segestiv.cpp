/*
 * Runs the window for the VAT codes in TAB_IVA. A typed or listed code goes through
 * Ricerca_codice, and m_validato keeps the code last accepted, which a save must match and a
 * deletion looks for in other tables. Before a save the required texts are checked here, then the
 * form's values are collected and handed to the shared rule Controllo_codice_iva. The nature and
 * AssoSoftware lists are built outside the base's field helpers, so this class selects their items
 * after a load and writes them itself.
 */
#include "masterdata/regole/u_segestiv.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/regole_tabelle.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "masterdata/comune/uso_codici.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolTip>

namespace vorn {

TFM_SEGESTIV *FM_SEGESTIV = nullptr;

namespace {

// Sets no list or print columns: the lookup list is described in Ricerca_codice instead.
Descrizione_scheda Descrizione_iva()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_SEGESTIV");
    d.titolo = QStringLiteral(" Gestione Codici IVA");
    d.tabella = QStringLiteral("TAB_IVA");
    d.opzioni = QStringLiteral("KMSU");
    // The same 4 limits the CODICE entry and pads the key in Ricerca_codice; all three go
    // together.
    d.larghezza_codice = 4;
    d.pannello_record = false;
    d.salva_prima_di_f5 = true;
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Tabella Iva non inizializzata.");
    d.duplicato = QStringLiteral("ATTENZIONE ! Codice IVA già presente in archivio. Impossibile confermare i dati.");
    d.elimina = QStringLiteral("Eliminazione Codice Iva. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Tabella Aliquote/Esenzioni ");
    return d;
}

// Position matters: Controlli_salvataggio and Dopo_caricamento take index 1 as "SI", so the two
// items must not be swapped.
const QStringList kNoSi{QStringLiteral("NO"), QStringLiteral("SI")};

// Where a VAT code may still be named: masters and the lines of the year's
// documents.
const struct
{
    // In the masters the field that holds the code is called ALIQUOTA, the name TAB_IVA uses for
    // the numeric rate. The third text completes the refusal message, as in "Codice Iva utilizzato
    // nei Clienti.". A new table that stores VAT codes needs an entry here, or deletion will not
    // look at it.
    const char *tabella, *campo, *dove;
} kUsi_iva[] = {
    {"ARTICOLI", "ALIQUOTA", "negli Articoli"},
    {"CLIENTI", "ALIQUOTA", "nei Clienti"},
    {"MEZZI", "ALIQUOTA", "nei Mezzi"},
    {"MEZZITEL", "ALIQUOTA", "nei Telai"},
    {"ARTVAR", "ALIQUOTA", "negli Articoli Vari"},
    {"IMBALLI", "ALIQUOTA", "negli Imballi"},
    {"FATMOV", "IVA", "nelle Fatture"},
    {"BOLMOV", "IVA", "nei Ddt"},
    {"MOVDET", "IVA", "nei Movimenti di Magazzino"},
    {"ORDMOVC", "IVA", "negli Ordini Clienti"},
};

} // namespace

TFM_SEGESTIV::TFM_SEGESTIV(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_iva())
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 4, true);
    QLineEdit *descrizione = Testo(QStringLiteral("DESCRIZION"), 30);
    Imposta_codice(codice, descrizione);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca il codice IVA"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma i dati del codice Iva"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    TB_DEL->setToolTip(QStringLiteral("F3 - Elimina il codice Iva"));
    TB_PREV->setToolTip(QStringLiteral("F5 - Ricerca codice precedente"));
    TB_NEXT->setToolTip(QStringLiteral("F6 - Ricerca codice seguente"));
    Riga(QStringLiteral("Codice IVA"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Aliquota"), {Numero(QStringLiteral("ALIQUOTA"), 2, 6)});
    Riga(QStringLiteral("Esenzione"), {Testo(QStringLiteral("ESENZIONE"), 25)});
    Riga(QStringLiteral("Descrizione"), {descrizione});
    Riga(QStringLiteral("Sigla"), {Testo(QStringLiteral("SIGLA"), 4, true)});
    Riga(QStringLiteral("Descrizione sigla"), {Testo(QStringLiteral("DESCSIGLA"), 25)});
    Riga(QStringLiteral("Tipo codice"),
         {Elenco(QStringLiteral("ACC4"),
                 {QStringLiteral("Entrambi"), QStringLiteral("Acquisti"), QStringLiteral("Vendite")},
                 QStringLiteral(" AV"))});
    // No letter map is given for this list, IVP17 and XBOLVIR; Dopo_caricamento sets these three
    // from whole numbers.
    Riga(QStringLiteral("se Iva art. 17/ter dpr 633/72"), {Elenco(QStringLiteral("IVANO"), kNoSi)});
    Riga(QStringLiteral("Comunicazione IVA (IVP17)"),
         {Elenco(QStringLiteral("IVP17"), {QStringLiteral("includi"), QStringLiteral("non includere")})});
    // The hints set on text entries such as this one are also shown by enterEdit as soon as the
    // entry gets the focus.
    QLineEdit *xedi = Testo(QStringLiteral("XEDI"), 3, true);
    xedi->setToolTip(QStringLiteral("codice IVA corrispondente per la fatturazione EDI "));
    Riga(QStringLiteral("Riferimento codice EDI"), {xedi});
    QLineEdit *split = Testo(QStringLiteral("IVA_SP"), 4, true);
    split->setToolTip(QStringLiteral(
        "specificare il Codice Iva di riferimento \r\nper associazione alla gestione dello Split Payment"));
    Riga(QStringLiteral("Riferimento codice Split Payment"), {split});
    Riga(QStringLiteral("Considera nel calcolo Plafond"),
         {Elenco(QStringLiteral("PLAFOND"), kNoSi, QStringLiteral(" S"))});
    Riga(QStringLiteral("Codice \"Misti fuori CEE 74Ter\""),
         {Elenco(QStringLiteral("ACC5"), kNoSi, QStringLiteral(" S"))});
    Riga(QStringLiteral("Considera per Bollo Virtuale"), {Elenco(QStringLiteral("XBOLVIR"), kNoSi)});
    QLineEdit *riga1 = Testo(QStringLiteral("RIGA1"), 4, true);
    riga1->setToolTip(QStringLiteral(
        "RIT. - per Fatture di Acquisto Ritardate\r\nBDR - per Acquisti relativi a Beni destinati alla rivendita"));
    QLineEdit *riga2 = Testo(QStringLiteral("RIGA2"), 4, true);
    riga2->setToolTip(QStringLiteral("Sigla per trasferimento dati\r\nS - per Anticipazione"));
    Gruppo(QStringLiteral("SIGLE"), {},
           {{QStringLiteral("n° 2"), {riga1}},
            {QStringLiteral("n° 3"), {riga2}},
            {QStringLiteral("n° 4"), {Testo(QStringLiteral("RIGA3"), 4, true)}}},
           3);
    Gruppo(QStringLiteral("Codice x calcolo Allegati"), {},
           {{QStringLiteral("Non Imponibile"), {Elenco(QStringLiteral("ACC1"), kNoSi, QStringLiteral(" S"))}},
            {QStringLiteral("Esente"), {Elenco(QStringLiteral("ACC2"), kNoSi, QStringLiteral(" S"))}},
            {QStringLiteral("Iva non esposta"), {Elenco(QStringLiteral("ACC3"), kNoSi, QStringLiteral(" S"))}}},
           3);
    QLineEdit *detraibile = Testo(QStringLiteral("CODXIND"), 4, true);
    detraibile->setToolTip(QStringLiteral("specificare il Codice IVA per la parte detraibile"));
    Gruppo(QStringLiteral("Indetraibilità"), {},
           {{QStringLiteral("% Indetraibilità"), {Numero(QStringLiteral("INDETRA"), 2, 6)}},
            {QStringLiteral("Codice parte detraibile"), {detraibile}}},
           2);
    Gruppo(QStringLiteral("Ventilazione"), {},
           {{QStringLiteral("Soggetto a ventilazione"),
             {Elenco(QStringLiteral("VENTILA"), {QString(), QStringLiteral("No")}, QStringLiteral(" N"))}},
            {QStringLiteral("Riferimento codice"), {Testo(QStringLiteral("PERCVENT"), 4, true)}}},
           2);
    // Made directly and not through Elenco, like CB_NATNEW below. Dopo_caricamento and
    // Scrivi_altri_campi find both by these object names, so the names must match exactly.
    auto *asso = new ui::ComboBox(this, QStringLiteral("CB_RIFASSSOF"));
    asso->addItems(Voci_assosoftware());
    asso->setMaxVisibleItems(30);
    Riga(QStringLiteral("Riferimento AssoSoftware"), {asso});
    auto *natura = new ui::ComboBox(this, QStringLiteral("CB_NATNEW"));
    natura->addItems(Voci_nature_iva());
    natura->setMaxVisibleItems(25);
    Riga(QStringLiteral("Natura"), {natura});
}

// Shows the control's hint on entry, without waiting for the mouse. Only text entries, whose names
// begin with ED_, get it; numbers and lists have other prefixes. The earlier hint is hidden first
// so that it does not linger over a control that has none.
void TFM_SEGESTIV::enterEdit(QWidget *w)
{
    TFM_ANAGRAFICA::enterEdit(w);
    QToolTip::hideText();
    if (!w->toolTip().isEmpty() && w->objectName().startsWith(QLatin1String("ED_")))
        QToolTip::showText(w->mapToGlobal(QPoint(0, 0)), w->toolTip(), w);
}

// Forgets the accepted code and the stored nature, so nothing of the previous record enters the
// checks on the next one.
void TFM_SEGESTIV::Dopo_azzeramento()
{
    m_validato.clear();
    m_natura_memorizzata.clear();
    try {
        // Drops the filter that the list search puts on this same table.
        Archivio().Query(QString());
        Archivio().Refresh();
        Archivio().GoTop();
    } catch (const TableError &e) {
        Errore_tabella(Archivio(), e);
    }
}

// Adds to the load what needs special reading: the two lists made by hand, the three stored as
// whole numbers, and the values that later checks compare with.
void TFM_SEGESTIV::Dopo_caricamento()
{
    Tabella &t = Archivio();
    m_validato = t.GetTrimString("CODICE").toUpper();
    Codice()->setText(m_validato);
    // Kept apart from the list because the user may change the selection; the save rule receives
    // both the stored nature and the chosen one.
    m_natura_memorizzata = t.GetTrimString("NATNEW").toUpper();
    auto *natura = findChild<QComboBox *>(QStringLiteral("CB_NATNEW"));
    natura->setCurrentIndex(0);
    // Compares the first four characters of each item, trimmed: a stored N4 would match an item
    // that begins with "N4" and two blanks. Item 0 stays selected when nothing matches.
    for (int i = 1; i < natura->count(); ++i)
        if (natura->itemText(i).left(4).trimmed() == m_natura_memorizzata)
            natura->setCurrentIndex(i);
    auto *asso = findChild<QComboBox *>(QStringLiteral("CB_RIFASSSOF"));
    const QString rif = t.GetTrimString("RIFASSSOF").toUpper();
    asso->setCurrentIndex(0);
    for (int i = 1; i < asso->count() && !rif.isEmpty(); ++i)
        if (asso->itemText(i).left(7) == rif)
            asso->setCurrentIndex(i);
    // An unknown IVANO reads as "SI" from 1 up.
    auto *ivano = findChild<QComboBox *>(QStringLiteral("CB_IVANO"));
    ivano->setCurrentIndex(t.GetInteger("IVANO") < 1 ? 0 : 1);
    auto *ivp17 = findChild<QComboBox *>(QStringLiteral("CB_IVP17"));
    // Stricter than IVANO: only 1 selects the second item. A stored 2 shows "includi" here, but
    // "SI" in IVANO.
    ivp17->setCurrentIndex(t.GetInteger("IVP17") == 1 ? 1 : 0);
    auto *bollo = findChild<QComboBox *>(QStringLiteral("CB_XBOLVIR"));
    bollo->setCurrentIndex(t.GetInteger("XBOLVIR") == 1 ? 1 : 0);
}

// Returns the record number to go to, or 0 when there is none. Typed codes are trimmed and put in
// upper case first, the same form in which m_validato is kept, so the comparisons hold.
int TFM_SEGESTIV::Ricerca_codice(bool con_lista)
{
    Tabella &t = Archivio();
    if (!con_lista) {
        const QString c = Codice()->text().trimmed().toUpper();
        if (c == m_validato)
            return 0;
        // An emptied field withdraws the accepted code, and a save is then refused until a code is
        // given.
        if (c.isEmpty()) {
            m_validato.clear();
            return 0;
        }
        try {
            t.Refresh();
            t.GoTop();
            // The code is filled with blanks to the four places of the field, so "A2" is sought as
            // "A2" and two blanks; anything longer is cut to four.
            if (t.Locate("CODICE", c.leftJustified(4, QLatin1Char(' '), true)))
                return int(t.RecNo());
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            return 0;
        }
        // A code not on file is accepted as new only on an empty form. With "10" loaded, typing an
        // unknown "11" leaves m_validato at "10", and the save is refused.
        if (!Record_caricato)
            m_validato = c;
        return 0;
    }
    uint32_t record = 0;
    QString codice;
    try {
        // Leaves records with a blank code out of the list; the filter is taken off again once the
        // choice is made.
        t.Query(QStringLiteral("!EMPTY(CODICE)"));
        t.GoTop();
        const bool scelto = Apri_lista(
            t,
            {.titolo = QStringLiteral("Codici Iva"),
             .colonne = {{.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 50},
                         {.campo = QStringLiteral("ESENZIONE"),
                          .didascalia = QStringLiteral("Esenzione"),
                          .larghezza = 150},
                         {.campo = QStringLiteral("DESCRIZION"),
                          .didascalia = QStringLiteral("Descrizione"),
                          .larghezza = 150},
                         {.campo = QStringLiteral("ACC4"), .didascalia = QStringLiteral("Acq./Ven."), .larghezza = 100},
                         {.campo = QStringLiteral("NATNEW"), .didascalia = QStringLiteral("Natura"), .larghezza = 80}},
             .filtro_seek = QStringLiteral("!EMPTY(CODICE)"),
             .filtro_sql = QStringLiteral("((CODICE IS NOT NULL))")});
        if (scelto && !t.Eof()) {
            // Number and code are noted while the table still stands on the chosen row, because
            // removing the filter and going to the top moves it.
            record = t.RecNo();
            codice = t.GetTrimString("CODICE");
        }
        t.Query(QString());
        t.GoTop();
        if (record > 0 && !codice.isEmpty()) {
            // Brings the now unfiltered table back to the chosen record, so the position agrees
            // with the number returned.
            t.Go(record);
            return int(record);
        }
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
    return 0;
}

// Replaces the base checks without calling them, and stops at the first failure: code, duplicate,
// required texts, then the shared VAT rule. Each refusal shows one message and moves the focus to
// the control concerned.
bool TFM_SEGESTIV::Controlli_salvataggio(bool nuovo)
{
    auto rifiuta = [this](const QString &messaggio, const QString &controllo) {
        Mostra_messaggio(messaggio);
        // The name may come from the shared rule, so a control that is not found just leaves the
        // focus where it is.
        if (auto *w = findChild<QWidget *>(controllo))
            w->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // This helper and the next use the control without testing for null, so each name passed must
    // be one created in the constructor: ED_ for texts, AE_ for numbers, CB_ for lists.
    auto testo = [this](const char *nome) { return findChild<QLineEdit *>(QLatin1String(nome))->text(); };
    auto voce = [this](const char *nome) { return findChild<QComboBox *>(QLatin1String(nome))->currentIndex(); };
    const QString codice = Codice()->text().trimmed().toUpper();
    if (codice.isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il Codice IVA."), QStringLiteral("ED_CODICE"));
    if (codice != m_validato)
        return rifiuta(QStringLiteral("ATTENZIONE ! Codice IVA non selezionato in modo corretto."),
                       QStringLiteral("ED_CODICE"));
    // Looks the code up again at the moment of saving, which catches one added after
    // Ricerca_codice had found none. An existing record skips this, as it would find itself.
    if (nuovo) {
        Tabella &t = Archivio();
        bool trovato = false;
        try {
            t.Refresh();
            t.GoTop();
            trovato = t.Locate("CODICE", codice);
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            return false;
        }
        if (trovato)
            return rifiuta(Descrizione().duplicato, QStringLiteral("ED_CODICE"));
    }
    if (testo("ED_DESCRIZION").trimmed().isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare la Descrizione del Codice IVA."),
                       QStringLiteral("ED_DESCRIZION"));
    if (testo("ED_SIGLA").trimmed().isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare la Sigla del Codice IVA."), QStringLiteral("ED_SIGLA"));
    if (testo("ED_DESCSIGLA").trimmed().isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare la Descrizione Sigla del Codice IVA."),
                       QStringLiteral("ED_DESCSIGLA"));
    // The rule gets a plain copy of what is on the form, not the table record, so it judges the
    // values about to be written.
    Dati_codice_iva d;
    d.aliquota = Stringa_in_numero(testo("AE_ALIQUOTA"));
    d.esenzione = testo("ED_ESENZIONE");
    // The list index is cast straight to the enum, so the items of ACC4 and the values of Lato_iva
    // must keep the same order. An index of -1, meaning no selection, is raised to 0, the
    // "Entrambi" item.
    d.lato = Lato_iva(std::max(0, voce("CB_ACC4")));
    d.indetraibile = Stringa_in_numero(testo("AE_INDETRA"));
    d.codice_detraibile = testo("ED_CODXIND");
    d.ventilazione = voce("CB_VENTILA") == 1;
    d.plafond = voce("CB_PLAFOND") == 1;
    d.non_imponibile = voce("CB_ACC1") == 1;
    d.esente = voce("CB_ACC2") == 1;
    d.non_esposta = voce("CB_ACC3") == 1;
    d.misti_74ter = voce("CB_ACC5") == 1;
    d.bollo_virtuale = voce("CB_XBOLVIR") == 1;
    // Only the four leading characters are the code, the same cut used when loading and writing;
    // the rest of the item is descriptive text.
    d.natura = findChild<QComboBox *>(QStringLiteral("CB_NATNEW"))->currentText().left(4).trimmed();
    d.nuovo = nuovo;
    d.natura_memorizzata = m_natura_memorizzata;
    const Esito_regola e = Controllo_codice_iva(d);
    // The rule returns the message together with the name of the control to focus, so a new rule
    // needs no change here.
    if (!e.ok())
        return rifiuta(e.messaggio, e.controllo);
    return true;
}

// Writes the two lists that were not created through Elenco. Only the leading part of each item is
// stored, four characters for the nature and up to seven for AssoSoftware, which is the part
// Dopo_caricamento compares to find the item again.
void TFM_SEGESTIV::Scrivi_altri_campi(bool /*nuovo*/)
{
    Tabella &t = Archivio();
    t.Replace("NATNEW", R_CHAR, findChild<QComboBox *>(QStringLiteral("CB_NATNEW"))->currentText().left(4));
    t.Replace("RIFASSSOF", R_CHAR,
              findChild<QComboBox *>(QStringLiteral("CB_RIFASSSOF"))->currentText().left(7).trimmed());
}

// Searches for m_validato, the accepted code, not for the text now in the entry. The first table
// that refuses ends the loop, so the remaining ones are not searched.
bool TFM_SEGESTIV::Eliminazione_ammessa()
{
    // Articles, accounts and document lines naming a deleted code would find
    // no rate any more.
    for (const auto &u : kUsi_iva)
        if (!Uso_codice_consentito(QString::fromLatin1(u.tabella), QString::fromLatin1(u.campo), m_validato,
                                   QStringLiteral("ATTENZIONE !\n\nCodice Iva utilizzato ") +
                                       QString::fromLatin1(u.dove) + QStringLiteral(".\n\nImpossibile eliminarlo.")))
            return false;
    return true;
}

} // namespace vorn
