// The shared checks of the lines' value columns.
#include "documents/comune/colonne_valori.h"
#include "lib/documenti/documento_base.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/magazzino/controlli_riga_movimento.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

// Returns false itself, so a check can show its message and refuse in one return statement.
bool Rifiuta(const QString &testo)
{
    Mostra_messaggio(testo);
    return false;
}

// An answer other than Si counts as a refusal.
bool Verifica(const QString &testo, const QString &titolo)
{
    return Chiedi_conferma(testo, titolo, 292) == Si;
}

// A stored value other than 0 changed needs a Yes.
bool Variazione(bool chiedi, double vecchio, double nuovo, int decimali, const QString &testo, const QString &prima,
                const QString &dopo, const QString &titolo)
{
    // The tests run left to right and the question opens only when all three fail: 10 changed to
    // 12 asks, 0 changed to 12 does not. The comparison is on the full doubles; decimali shapes
    // only the two figures shown.
    return !chiedi || vecchio == 0 || nuovo == vecchio ||
           Verifica(testo + prima + Arrotonda_testo(decimali, vecchio).trimmed() + QStringLiteral("\n") + dopo +
                        Arrotonda_testo(decimali, nuovo).trimmed(),
                    titolo);
}

} // namespace

// With chiedi false every change passes unasked. Prices are shown with four decimals, discounts
// with two.
bool Conferma_variazione_prezzo(bool chiedi, double vecchio, double nuovo)
{
    return Variazione(chiedi, vecchio, nuovo, 4,
                      QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?\n\n"),
                      QStringLiteral("Prezzo precedente : "), QStringLiteral("Prezzo impostato : "),
                      QStringLiteral(" Variazione Prezzo "));
}

// Tells whether v may go into column campo of the current row of b. The row must still hold the
// old value, because the variation checks compare it with v. v itself is not stored here, and a
// column not named below is accepted.
bool Controlla_colonna_valori(Tabella &b, const QString &campo, double v, const Regole_colonne_valori &regole)
{
    if (campo == u"QTA") {
        // Exactly 100000 passes unasked. A Yes only gets past this question: the order and whole
        // number checks below can still refuse the quantity.
        if (v > 100000 && !Verifica(QStringLiteral("ATTENZIONE !\n\nQuantità superiore a 100.000\n\nSi è sicuri del "
                                                   "valore inserito ?"),
                                    QStringLiteral(" Verifica ")))
            return false;
        // A QTAPRE of zero or less sets no limit. With QTAPRE 5, a quantity of 5 passes and 6 is
        // refused.
        if (b.GetDouble("QTAPRE") > 0 && b.GetDouble("QTAPRE") < v)
            return Rifiuta(QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile."));
        // 2.5 truncates to 2 and is refused, while 3.0 equals its truncation and passes.
        if (regole.quantita_intere && v != std::trunc(v))
            return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
        return true;
    }
    if (campo == u"PREZZO") {
        if (v > 100000 && !Verifica(QStringLiteral("ATTENZIONE !\n\nPrezzo superiore a 100.000 euro.\n\nSi è sicuri "
                                                   "del valore inserito ?"),
                                    QStringLiteral(" Verifica ")))
            return false;
        return Conferma_variazione_prezzo(regole.modifica_prezzi, b.GetDouble("PREZZO"), v);
    }
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
        // Zero is allowed and there is no upper bound.
        if (v < 0)
            return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
        // One branch serves three columns, so the old percentage is read under the name in campo.
        return Variazione(regole.modifica_prezzi, b.GetDouble(campo.toLatin1().constData()), v, 2,
                          QStringLiteral("ATTENZIONE !\n\nConfermi la variazione della % di sconto ?\n\n"),
                          QStringLiteral("% Sconto precedente : "), QStringLiteral("% Sconto impostato : "),
                          QStringLiteral(" Variazione % di Sconto "));
    }
    // The question is reached only above 100000; smaller amounts, negative ones included, pass at
    // once.
    if (campo == u"IMPORTO")
        return v <= 100000 || Verifica(QStringLiteral("ATTENZIONE !\n\nImporto superiore a 100.000 euro.\n\nSi è "
                                                      "sicuri del valore inserito ?"),
                                       QStringLiteral(" Verifica "));
    // From here on a value that is not refused falls through the remaining tests, which name other
    // columns, to the final return true.
    if (campo == u"COLLI" && v < 0)
        return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire un numero colli minore di zero"));
    if (campo == u"PESO" && v < 0)
        return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire un peso minore di zero"));
    if ((campo == u"PACCO" || campo == u"QTAIMBVUO1" || campo == u"QTAIMBVUO2") && v < 0)
        return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero"));
    // Both ends are included: 0 and 32 pass, 33 and -1 are refused.
    if ((campo == u"COLORE" || campo == u"TAGLIA") && (v < 0 || v > 32))
        return Rifiuta(campo == u"COLORE" ? QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32")
                                          : QStringLiteral("ATTENZIONE ! Codici Taglia disponibile da Zero a 32"));
    if (campo == u"PROVV" && v < 0)
        return Rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"));
    // Another ledger group leaves no account of the old one.
    if (campo == u"MMCC_MERCI" && int(v) != b.GetInteger("MMCC_MERCI") && b.GetInteger("SSSS_MERCI") > 0) {
        // Written and committed during the check, while the row still holds the old group. It
        // happens only when the group really changes and an account is set, so retyping the same
        // group keeps the account.
        b.ReplaceDouble("SSSS_MERCI", 0);
        b.Commit();
    }
    return true;
}

// On return testo is either one capital letter out of ammessi or iniziale: " a " becomes A when A
// is allowed. An empty text takes iniziale silently, a wrong one after a message.
void Controlla_tipo_riga(QString &testo, const QString &ammessi, const QString &iniziale)
{
    testo = testo.trimmed().toUpper();
    // The length test is needed because contains looks for substrings: an empty text is contained
    // in any string, and "AM" in "AMV".
    if (testo.size() == 1 && ammessi.contains(testo))
        return;
    if (!testo.isEmpty()) {
        // Only the letters this caller allows are explained in the message.
        QString elenco;
        if (ammessi.contains(u'A'))
            elenco += QStringLiteral("A = Articolo di magazzino\n");
        if (ammessi.contains(u'M'))
            elenco += QStringLiteral("M = Modello Mezzo\n");
        if (ammessi.contains(u'V'))
            elenco += QStringLiteral("V = Varie");
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\n") + elenco);
    }
    testo = iniziale;
}

// Fills in the tables only. Search mode, price list, deposit and the rest are left for the caller
// to set, as Cerca_voce_riga_documento does.
Ricerca_articolo_riga Ricerca_articolo_documento(Documento_base &d)
{
    Ricerca_articolo_riga r;
    r.articoli = &d.Tabella_di(QStringLiteral("ARTICOLI"));
    r.listini = &d.Tabella_di(QStringLiteral("LISTINI"));
    r.tab_cls = &d.Tabella_di(QStringLiteral("TAB_CLS"));
    r.depositi = &d.Tabella_di(QStringLiteral("DEPOSITI"));
    r.tab_mag = &d.Tabella_di(QStringLiteral("TAB_MAG"));
    return r;
}

// tipo goes in and out: when empty it is worked out from the code, or set to iniziale. The
// result's codice stays empty when nothing is found or chosen, and altri is set only by an article
// search.
Voce_riga_cercata Cerca_voce_riga_documento(Documento_base &d, QString &tipo, const QString &testo,
                                            bool per_descrizione, const QString &ammessi, const QString &iniziale,
                                            int modo, int listino, int deposito)
{
    QString codice = testo.trimmed().toUpper();
    int trovato = 0;
    // A type already given is kept, and a description is not tried as a code.
    if (tipo.isEmpty() && !per_descrizione) {
        Articolo_cercato a{.testo = codice, .articoli = &d.Tabella_di(QStringLiteral("ARTICOLI"))};
        Mezzo_cercato mz{.testo = codice, .mezzi = &d.Tabella_di(QStringLiteral("MEZZI"))};
        Articolo_vario_cercato v{.codice = codice, .artvar = &d.Tabella_di(QStringLiteral("ARTVAR"))};
        // A negative result counts as not found. A positive one is kept and handed to the article
        // search below as its record.
        if (ammessi.contains(u'A'))
            trovato = std::max(0, Trova_articolo(a));
        // An article match rules out the other two, and the ARTVAR lookup runs only when no M was
        // settled on.
        if (trovato == 0 && ammessi.contains(u'M') && Trova_mezzo(mz) > 0)
            tipo = QStringLiteral("M");
        else if (trovato == 0 && ammessi.contains(u'V') && Cerca_articolo_vario(v) > 0)
            tipo = QStringLiteral("V");
    }
    if (tipo.isEmpty())
        tipo = iniziale;
    Voce_riga_cercata scelto;
    if (tipo == u"A") {
        // By the search mode of the codes band; the list when not found.
        Ricerca_articolo_riga ricerca = Ricerca_articolo_documento(d);
        ricerca.modo = modo;
        ricerca.listino = listino;
        ricerca.deposito = deposito;
        ricerca.per_descrizione = per_descrizione;
        ricerca.trovato = trovato;
        ricerca.scelta_multipla = true;
        // The call rewrites codice with the chosen article's code. The sign carries a second
        // answer: -57 means record 57 with altri set, 57 the same record alone, 0 no choice.
        const int a = Cerca_articolo_riga(codice, ricerca);
        if (a != 0)
            scelto.codice = codice;
        scelto.altri = a < 0;
    } else if (tipo == u"V") {
        Articolo_vario_cercato v{
            .codice = codice, .ordine = per_descrizione ? 2 : 1, .artvar = &d.Tabella_di(QStringLiteral("ARTVAR"))};
        int k = Cerca_articolo_vario(v);
        // The first call looks the code up directly; only when it fails is the same request
        // repeated with the list.
        if (k <= 0) {
            v.lista = true;
            k = Cerca_articolo_vario(v);
        }
        if (k > 0)
            scelto.codice = v.codice_trovato;
    } else if (tipo == u"M") {
        Tabella &mezzi = d.Tabella_di(QStringLiteral("MEZZI"));
        // The code is read from the row on which the list leaves MEZZI.
        if (Apri_lista_mezzi(mezzi, nullptr, codice, per_descrizione ? 2 : 1, false, false) > 0)
            scelto.codice = mezzi.GetTrimString("CODICE").toUpper();
    }
    return scelto;
}

// Returns true when a choice was made for row r. Otherwise the row's chassis fields, quantity,
// price and RECTEL are emptied, so no leftovers of an earlier choice remain.
bool Scegli_telaio_documento(Documento_base &d, const Contesto_riga_movimento &c, uint32_t r, const QString &digitato,
                             Telaio_scelto &t)
{
    Tabella &b = d.Buffer();
    b.Go(r);
    const bool preso = Scegli_telaio_buffer(c, b,
                                            {.mezzitel = d.Tabella_di(QStringLiteral("MEZZITEL")),
                                             .mezzi = d.Tabella_di(QStringLiteral("MEZZI")),
                                             .tab_iva = d.Tabella_di(QStringLiteral("TAB_IVA")),
                                             .tab_dep = d.Tabella_di(QStringLiteral("TAB_DEP")),
                                             .tab_mag = d.Tabella_di(QStringLiteral("TAB_MAG"))},
                                            digitato, t);
    // Positions on r again, so that the clearing below writes to this row even if the choice moved
    // the buffer.
    b.Go(r);
    if (preso)
        return true;
    // These two columns are cleared only where the buffer has them. QTA, PREZZO and RECTEL are
    // written without that test, so the buffer must have them.
    for (const char *campo : {"TELAIO", "TARGA"})
        if (b.FieldNum(campo) > 0)
            b.ReplaceString(campo, QString());
    for (const char *campo : {"QTA", "PREZZO", "RECTEL"})
        b.ReplaceDouble(campo, 0);
    b.Commit();
    return false;
}

// Gives the number being typed before it reaches the table, or standing when no visible editor is
// open.
double Valore_editor_aperto(ui::WorkGrid *g, double standing)
{
    if (g->editorOpen())
        for (QLineEdit *le : g->viewport()->findChildren<QLineEdit *>())
            if (le->isVisible())
                return Stringa_in_numero(le->text());
    return standing;
}

void Chiudi_editor_aperto(ui::WorkGrid *g)
{
    if (!g->editorOpen())
        return;
    // sendEvent delivers at once, so the event can live on the stack. Escape goes out only if the
    // focused widget lies inside this grid; with the focus elsewhere nothing is sent.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    if (QWidget *editor = QApplication::focusWidget(); editor && g->isAncestorOf(editor))
        QApplication::sendEvent(editor, &esc);
}

// valore holds the text to search and receives the chosen code; on 0 it is left untouched.
// r.tab_mag and r.articoli are dereferenced without a test and must be set.
int Cerca_articolo_riga(QString &valore, const Ricerca_articolo_riga &r)
{
    Tabella &mag = *r.tab_mag;
    mag.Refresh();
    mag.GoTop();
    // The settings come from the first record of TAB_MAG, read afresh; an empty table gives no
    // characters and no substitutes.
    const QString caratteri = mag.Eof() ? QString() : mag.GetTrimString("GRUUSATI");
    const bool sostituti = r.sostituti && !mag.Eof() && mag.GetTrimString("DECIMALI").toUpper() == u"S";
    // A search by description overrides the caller's order and mode with 2 and 0, and sets
    // mostra_sempre.
    const int a = Apri_lista_articoli(*r.articoli, {.codice = valore,
                                                    .caratteri = caratteri,
                                                    .ordine = r.per_descrizione ? 2 : r.ordine,
                                                    .tipo_chiave = r.per_descrizione ? 0 : r.modo,
                                                    .record = r.trovato,
                                                    .artagg = r.artagg,
                                                    .mostra_sempre = r.per_descrizione,
                                                    .sostituti = sostituti,
                                                    .listini = r.listini,
                                                    .tab_cls = r.tab_cls,
                                                    .depositi = r.depositi,
                                                    .listino = r.listino,
                                                    .deposito = r.deposito,
                                                    .scelta_multipla = r.scelta_multipla});
    if (a != 0) {
        // The sign is dropped to reach the record, and ARTICOLI stays positioned on it for the
        // caller.
        r.articoli->Go(uint32_t(std::abs(a)));
        valore = r.articoli->GetTrimString("CODICE").toUpper();
    }
    return a;
}

// The number is taken from the first two characters: "07 Rosso" gives 7, and "3 Blu" gives 3
// because the blank after the digit is trimmed.
int Numero_voce_colore_taglia(const QString &voce)
{
    return Stringa_in_intero(voce.trimmed().left(2).trimmed());
}

// Does not refuse: a code not found opens the list, and valore then takes whatever codice_trovato
// holds. An empty code is accepted without a lookup.
bool Controlla_imballo_riga(QString &valore)
{
    valore = valore.trimmed().toUpper();
    if (valore.isEmpty())
        return true;
    Codice_cercato imballo{.codice = valore};
    if (Cerca_imballo(imballo) <= 0) {
        imballo.lista = true;
        Cerca_imballo(imballo);
    }
    valore = imballo.codice_trovato;
    return true;
}

// The last character of campo picks the set of columns: 1 for IMBVUO_1, IMBVUO_D_1, PIMB1 and
// QTAIMBVUO1, anything else for set 2. The code is read from the row, so it must be stored there
// first.
void Dati_imballo_riga(Tabella &b, const QString &campo)
{
    const char n = campo.endsWith(u'1') ? '1' : '2';
    const QByteArray codice = QByteArrayLiteral("IMBVUO_") + n;
    Codice_cercato imballo{.codice = b.GetTrimString(codice.constData())};
    const int record = imballo.codice.isEmpty() ? 0 : Cerca_imballo(imballo);
    b.ReplaceString((QByteArrayLiteral("IMBVUO_D_") + n).constData(), record > 0 ? imballo.descrizione : QString());
    b.ReplaceDouble((QByteArrayLiteral("PIMB") + n).constData(), std::max(record, 0));
    // Without a packaging record the quantity goes to 0 too; with one, the quantity already
    // entered is kept.
    if (record <= 0)
        b.ReplaceDouble((QByteArrayLiteral("QTAIMBVUO") + n).constData(), 0);
    b.Commit();
}

// The group comes from the row and the account from valore. Both at zero means no account and is
// accepted; a pair that exists passes with valore unchanged.
bool Controlla_conto_riga(Tabella &b, QString &valore)
{
    int mmcc = b.GetInteger("MMCC_MERCI"), ssss = Stringa_in_intero(valore.trimmed());
    if (mmcc == 0 && ssss == 0)
        return true;
    Conto_cercato merci{.mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("P")};
    if (Trova_conto(merci) > 0)
        return true;
    Codice_contabile_scelto scelta{.mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("P"), .ordine_mancato = 0};
    // Leaving the list without a choice refuses the value, with row and valore untouched.
    if (Apri_lista_codici_contabili(scelta) <= 0)
        return false;
    mmcc = scelta.mmcc;
    ssss = scelta.ssss;
    // The list may return an account of another group, so the group is written to the row here,
    // while the account goes back through valore.
    b.ReplaceDouble("MMCC_MERCI", mmcc);
    b.Commit();
    valore = QString::number(ssss);
    return true;
}

} // namespace vorn
