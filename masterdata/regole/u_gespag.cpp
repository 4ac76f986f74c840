/*
 * Builds the card for one payment term on top of TFM_ANAGRAFICA and checks, guards and prints its
 * data. The constructor creates the fields from bare column names; the other methods find them
 * again by name with a prefix, AE_ for numbers, CB_ for lists and ED_ for text, so the two
 * spellings must stay in step. After a load the instalment flags are tidied, leaving a field tests
 * that value alone, and saving tests the set as a whole. Deletion is refused while a customer or
 * supplier uses the term. Printing walks the card's own table and turns the stored list positions
 * back into words.
 */
#include "masterdata/regole/u_gespag.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/regole_tabelle.h"
#include "lib/interfaccia/messaggi.h"
#include "masterdata/comune/uso_codici.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLineEdit>

namespace vorn {

TFM_GESPAG *FM_GESPAG = nullptr;

namespace {

// The position in this list is the number kept in TIPO1 to TIPO8: 3 prints as "Ricevuta bancaria".
// The empty entry at 0 stands for an instalment not in use. New kinds belong at the end, since an
// insertion would shift the meaning of records already stored.
const QStringList kTipi_rata{QString(),
                             QStringLiteral("Contanti"),
                             QStringLiteral("Rimessa diretta"),
                             QStringLiteral("Ricevuta bancaria"),
                             QStringLiteral("Tratta"),
                             QStringLiteral("Bonifico"),
                             QStringLiteral("Rid"),
                             QStringLiteral("C/C postale"),
                             QStringLiteral("C/Assegno"),
                             QStringLiteral("Cessioni"),
                             QStringLiteral("Generico")};

QString Percentuale(double x)
{
    // The picture and decimali both state two decimals and have to change together.
    return Formatta_picture(x, {.picture = QStringLiteral("@E 999.999,99"), .decimali = 2});
}

Descrizione_scheda Descrizione_pagamenti()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_GESPAG");
    d.titolo = QStringLiteral(" Gestione Condizioni di Pagamento");
    d.tabella = QStringLiteral("CONDPAG");
    d.altre_tabelle = {QStringLiteral("DITTA")};
    // The code is the record's position, which is why the printout shows RecNo() and the deletion
    // check looks for Record_corrente in the accounts.
    d.tipo = Tipo_codice::Numero_record;
    d.opzioni = QStringLiteral("FKP");
    d.campo_nome = QStringLiteral("PAGAMENTO");
    // No column of the table holds the code, so the list below shows RECORD in its place.
    d.codice_in_record = false;
    d.svuota_in_eliminazione = true;
    d.nome_ricerca = QStringLiteral("BTR_PAGAMENTO");
    d.senza_nome = QStringLiteral("ATTENZIONE ! Inserire la descrizione del pagamento");
    d.bloccato = QStringLiteral(" Pagamento bloccato da altro utente");
    d.elimina = QStringLiteral("Eliminazione pagamento. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Pagamenti ");
    d.titolo_lista = QStringLiteral("Tipo pagamento");
    d.lista = {{QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1, {}},
               {QStringLiteral("PAGAMENTO"), QStringLiteral("Descrizione"), 450, 0, {}}};
    d.titolo_stampa = QStringLiteral("LISTA CONDIZIONI DI PAGAMENTO");
    d.sottotitolo_stampa = QStringLiteral("Pagamento");
    // Ten columns, matched by position with the ten strings of a term's row in Righe_stampa. The
    // field names stay empty because that method supplies the text. Instalment rows reuse the
    // first seven columns, so their % Importo falls under "Tipo scadenza" and needs to fit that
    // width.
    d.stampa = {{{}, QStringLiteral("Codice"), 14, 0, {}},        {{}, QStringLiteral("Descrizione"), 52, 0, {}},
                {{}, QStringLiteral("Tipo scadenza"), 20, 0, {}}, {{}, QStringLiteral("Calcolo spese"), 20, 0, {}},
                {{}, QStringLiteral("Mese skip"), 14, 0, {}},     {{}, QStringLiteral("Giorno skip"), 14, 0, {}},
                {{}, QStringLiteral("Tipo mese"), 16, 0, {}},     {{}, QStringLiteral("Scadenza fissa"), 14, 0, {}},
                {{}, QStringLiteral("% Sconto"), 13, 0, {}},      {{}, QStringLiteral("% Magg."), 13, 0, {}}};
    d.stampa_solo_nuovo = true;
    d.margini_programma = true;
    return d;
}

// The empty first entry makes position and number agree when da is 1: Numeri(1, 31) has 32 entries
// and entry 5 reads "5". Position 0 then means no value. If a is less than da, the empty entry is
// the whole list.
QStringList Numeri(int da, int a)
{
    QStringList l{QString()};
    for (int i = da; i <= a; ++i)
        l << QString::number(i);
    return l;
}

} // namespace

TFM_GESPAG::TFM_GESPAG(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_pagamenti())
{
    // The code first: the focus chain starts from it.
    auto *codice = Codice_numerico(QStringLiteral("AE_CODICE"), 3);
    QLineEdit *descrizione = Testo(QStringLiteral("PAGAMENTO"), 60);
    Imposta_codice(codice, descrizione);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca il pagamento"));
    TB_STAMPA->setText(QStringLiteral(" Esegue la stampa"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    Riga(QStringLiteral("Codice"), {codice});
    Riga(QStringLiteral("Descrizione"), {descrizione, BTR_CODICE});
    Riga(QStringLiteral("Tipo scadenza"),
         {Elenco(QStringLiteral("TIPO_SCADE"), {QStringLiteral("Data fattura"), QStringLiteral("Fine mese")})});
    // Righe_stampa decodes SPESE by these positions: 1 is stamps plus collection, 2 stamps, 3
    // collection. Reordering the entries here would make the printout disagree with the card.
    Riga(QStringLiteral("Calcolo spese"),
         {Elenco(QStringLiteral("SPESE"), {QStringLiteral("No Spese"), QStringLiteral("Spese bolli + Spese incasso"),
                                           QStringLiteral("Spese bolli"), QStringLiteral("Spese incasso")})});
    // The blank entry puts January at position 1, so that position and month number coincide.
    QStringList mesi{QString()};
    for (int m = 1; m <= 12; ++m)
        mesi << Nome_mese(m);
    Riga(QStringLiteral("Mese skip / Giorno skip"),
         {Elenco(QStringLiteral("MESESKIP"), mesi), Elenco(QStringLiteral("GIORNOSKIP"), Numeri(1, 31))});
    Riga(QStringLiteral("Tipo mese / Scadenza fissa"),
         {Elenco(QStringLiteral("TIPO_MESE"), {QStringLiteral("Solare"), QStringLiteral("Commerciale")}),
          Elenco(QStringLiteral("SCAD_FISSA"), Numeri(1, 31))});
    Riga(QStringLiteral("% Sconto / % Maggiorazione"),
         {Numero(QStringLiteral("SCONTO"), 2, 5), Numero(QStringLiteral("MAGGIORAZI"), 2, 5)});
    Riga(QStringLiteral("Banca"), {Testo(QStringLiteral("BANCA"), 60)});
    Riga(QStringLiteral("IBAN / BIC"),
         {Testo(QStringLiteral("IBAN"), 34, true), Testo(QStringLiteral("SWIFT"), 11, true)});
    // The count of eight is repeated in Dopo_caricamento, in the arrays of Controlli_salvataggio,
    // in Righe_stampa and in the name CB_CUMULO8 that Uscita_campo tests. The digit added to each
    // name is also the suffix of the table column.
    for (int n = 1; n <= 8; ++n) {
        const QString s = QString::number(n);
        Riga(QStringLiteral("Rata %1: tipo, % importo, % iva, giorni, bolli, cumulo").arg(n),
             {Elenco(QStringLiteral("TIPO") + s, kTipi_rata), Numero(QStringLiteral("PER_IMP") + s, 2, 6),
              Numero(QStringLiteral("PER_IVA") + s, 2, 6), Intero(QStringLiteral("INTERVA") + s, 3),
              Elenco(QStringLiteral("BOLLI") + s, {QStringLiteral("No"), QStringLiteral("Si")}),
              Elenco(QStringLiteral("CUMULO") + s, {QStringLiteral("No"), QStringLiteral("Si")})});
    }
    Campo(QStringLiteral("IBAN"))->taglia = true;
    Campo(QStringLiteral("SWIFT"))->taglia = true;
}

void TFM_GESPAG::Dopo_caricamento()
{
    // Stamp and "cumulo" flags count only for instalments with a kind.
    for (int n = 1; n <= 8; ++n) {
        const QString s = QString::number(n);
        // Position 0 is the empty kind, and -1, a list with nothing selected, is treated the same
        // way.
        if (findChild<QComboBox *>(QStringLiteral("CB_TIPO") + s)->currentIndex() > 0)
            continue;
        findChild<QComboBox *>(QStringLiteral("CB_BOLLI") + s)->setCurrentIndex(0);
        findChild<QComboBox *>(QStringLiteral("CB_CUMULO") + s)->setCurrentIndex(0);
    }
}

// Checks one value as the user leaves it; Controlli_salvataggio repeats the discount and surcharge
// limits, because a save need not pass through here. The jump from the last control comes first
// since that control is a list and would be dropped by the QLineEdit cast.
void TFM_GESPAG::Uscita_campo(QWidget *w)
{
    // The last control goes back to the first.
    if (w->objectName() == QLatin1String("CB_CUMULO8")) {
        Primo_campo()->setFocus(Qt::TabFocusReason);
        return;
    }
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    const QString n = w->objectName();
    double limite = 0;
    QString messaggio;
    // The prefix covers the numbered fields of the eight instalments, AE_PER_IMP1 to AE_PER_IMP8
    // and the same for AE_PER_IVA.
    if (n.startsWith(QLatin1String("AE_PER_IMP")) || n.startsWith(QLatin1String("AE_PER_IVA"))) {
        limite = 100;
        messaggio = QStringLiteral("ATTENZIONE !\n\nValori possibili : 0,00 - 100,00");
    } else if (n == QLatin1String("AE_SCONTO") || n == QLatin1String("AE_MAGGIORAZI")) {
        limite = 99.99;
        messaggio = QStringLiteral("ATTENZIONE !\n\nValori possibili : 0,00 - 99,99");
    } else {
        return;
    }
    // The limit itself is accepted: a share of 100 passes, while 100,01 is cleared and the focus
    // returns to the field.
    if (Stringa_in_numero(e->text()) > limite) {
        Mostra_messaggio(messaggio);
        e->clear();
        e->setFocus(Qt::OtherFocusReason);
    }
}

// Stops at the first failed check and leaves the focus on the field concerned. The base class goes
// first, so its own refusals come before those on percentages, IBAN and shares.
bool TFM_GESPAG::Controlli_salvataggio(bool nuovo)
{
    if (!TFM_ANAGRAFICA::Controlli_salvataggio(nuovo))
        return false;
    auto campo = [this](const QString &nome) { return findChild<QLineEdit *>(nome); };
    // The result is false in each case, which lets a check show its message, move the focus and
    // leave in one return statement.
    auto rifiuta = [](const QString &messaggio, QWidget *w) {
        Mostra_messaggio(messaggio);
        w->setFocus(Qt::OtherFocusReason);
        return false;
    };
    QLineEdit *sconto = campo(QStringLiteral("AE_SCONTO"));
    if (!sconto->text().trimmed().isEmpty() && Stringa_in_numero(sconto->text()) > 99.99)
        return rifiuta(QStringLiteral("ATTENZIONE ! % Sconto errata"), sconto);
    QLineEdit *maggiorazione = campo(QStringLiteral("AE_MAGGIORAZI"));
    if (!maggiorazione->text().trimmed().isEmpty() && Stringa_in_numero(maggiorazione->text()) > 99.99)
        return rifiuta(QStringLiteral("ATTENZIONE ! % Maggiorazione errata"), maggiorazione);
    QLineEdit *iban = campo(QStringLiteral("ED_IBAN"));
    // The trimmed, upper-case text goes back into the field before the check, so the value checked
    // is also the one left on the card.
    iban->setText(iban->text().trimmed().toUpper());
    if (!Controllo_iban(iban->text())) {
        iban->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Slot n holds instalment n + 1. The kind is not consulted, so a share typed on an instalment
    // without a kind enters the total as well.
    double imp[8], iva[8];
    for (int n = 0; n < 8; ++n) {
        const QString s = QString::number(n + 1);
        imp[n] = Stringa_in_numero(campo(QStringLiteral("AE_PER_IMP") + s)->text());
        iva[n] = Stringa_in_numero(campo(QStringLiteral("AE_PER_IVA") + s)->text());
    }
    // The error is in the sum and not in one field, hence the focus on the first share.
    if (!Ripartizione_valida(Totale_ripartizione(imp, iva)))
        return rifiuta(QStringLiteral("ATTENZIONE ! % Totale ripartizione imponibili ed iva errata "),
                       campo(QStringLiteral("AE_PER_IMP1")));
    return true;
}

// The record number is compared as plain text, record 12 as "12". Customers keep it in COD_PAG and
// suppliers in PAGAMENTO; suppliers are looked up only if the customers' check allows the
// deletion.
bool TFM_GESPAG::Eliminazione_ammessa()
{
    // Accounts naming a blanked term would get no due dates on their documents.
    const QString codice = QString::number(Record_corrente);
    return Uso_codice_consentito(QStringLiteral("CLIENTI"), QStringLiteral("COD_PAG"), codice,
                                 QStringLiteral("ATTENZIONE !\n\nPagamento utilizzato nei Clienti.\n\n"
                                                "Impossibile eliminarlo.")) &&
           Uso_codice_consentito(QStringLiteral("FORNITOR"), QStringLiteral("PAGAMENTO"), codice,
                                 QStringLiteral("ATTENZIONE !\n\nPagamento utilizzato nei Fornitori.\n\n"
                                                "Impossibile eliminarlo."));
}

} // namespace vorn

namespace vorn {

bool TFM_GESPAG::Righe_stampa(std::vector<QStringList> &righe)
{
    // Every record in table order, blanked ones included; under each term its
    // instalments with a kind.
    Tabella &t = Archivio();
    // Archivio() is the table the card itself works on, so its active order is noted here and put
    // back after the scan.
    const int ordine = t.IndexOrd();
    t.SetOrder(0);
    t.Refresh();
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        // Values outside 1 to 3 are printed as the bare number, so a term without charges shows 0.
        const int spese = t.GetInteger("SPESE");
        righe.push_back({QString::number(t.RecNo()), t.GetTrimString("PAGAMENTO"),
                         t.GetInteger("TIPO_SCADE") == 1 ? QStringLiteral("fine mese") : QStringLiteral("data fattura"),
                         spese == 1   ? QStringLiteral("bolli+incasso")
                         : spese == 2 ? QStringLiteral("bolli")
                         : spese == 3 ? QStringLiteral("incasso")
                                      : QString::number(spese),
                         QString::number(t.GetInteger("MESESKIP")), QString::number(t.GetInteger("GIORNOSKIP")),
                         t.GetInteger("TIPO_MESE") == 1 ? QStringLiteral("commerciale") : QStringLiteral("solare"),
                         QString::number(t.GetInteger("SCAD_FISSA")), Percentuale(t.GetDouble("SCONTO")),
                         Percentuale(t.GetDouble("MAGGIORAZI"))});
        // Tells whether the instalment heading has been printed for this term. A term with kinds
        // on instalments 1 and 3 gives five rows: its own, the heading, two instalments and an
        // empty closing row. A term without instalments gives one.
        bool testa = false;
        for (int n = 1; n <= 8; ++n) {
            const std::string s = std::to_string(n);
            // Gaps are allowed: an instalment without a kind is skipped and the later ones keep
            // their own number.
            const int tipo = t.GetInteger("TIPO" + s);
            if (tipo <= 0)
                continue;
            if (!testa) {
                righe.push_back({QString(), QStringLiteral("N° Rata  Tipo"), QStringLiteral("% Importo"),
                                 QStringLiteral("% Iva"), QStringLiteral("Giorni di intervallo"),
                                 QStringLiteral("Bolli"), QStringLiteral("Cumulo")});
                testa = true;
            }
            // value() gives an empty string for a kind beyond the end of the list, so an unknown
            // number still prints its row.
            righe.push_back({QString(), QString::number(n) + QStringLiteral("        ") + kTipi_rata.value(tipo),
                             Percentuale(t.GetDouble("PER_IMP" + s)), Percentuale(t.GetDouble("PER_IVA" + s)),
                             QString::number(t.GetInteger("INTERVA" + s)), QString::number(t.GetInteger("BOLLI" + s)),
                             QString::number(t.GetInteger("CUMULO" + s))});
        }
        if (testa)
            righe.push_back({});
    }
    t.SetOrder(ordine);
    return true;
}

} // namespace vorn
