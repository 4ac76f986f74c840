/*
 * Checks what is typed in the drivers' grids and moves a document between a table row and a
 * Documento_autista. A kind is first reduced to one letter; with a number it leads to a document,
 * found directly or picked from the list of that kind, and the caller's controllo has the last
 * word on it. The lists and the search move the current record of the shared archive tables, so
 * callers cannot count on the position they had before. The two row functions work on whatever
 * record the table stands on, and take from Campi_documento_autista the field names that differ
 * between forms.
 */
#include "documents/magazzino/documenti_autisti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/vendite/distinte_autisti.h"
#include "platform/ui/long_operation.h"

namespace vorn {

QString Tipo_documento_digitato(const QString &testo)
{
    const QString tipo = testo.trimmed().toUpper();
    // The length test is needed because contains looks for a substring: "DO" occurs inside "FNDOL"
    // and would pass as a kind. " d " is trimmed and raised to "D" and accepted.
    if (tipo.size() == 1 && QStringLiteral("FNDOL").contains(tipo))
        return tipo;
    if (!tipo.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Documento :\n\nF = Fattura\nN = Nota di "
                                        "Credito\nD = DDT\nL = Libero\nO = Ordine Cliente"));
    return QStringLiteral("F");
}

namespace {

// The assignment form's own lists of invoices, DDTs and orders.
int listaDocumentiAssegnazione(const Archivi_documenti_autista &a, Tabella &t)
{
    const auto campo = [](const char *nome, const char *titolo, int larghezza) {
        return Colonna_lista_generica{
            .campo = QString::fromLatin1(nome), .didascalia = QString::fromUtf8(titolo), .larghezza = larghezza};
    };
    const auto calcolato = [](const char *nome, const char *titolo, int larghezza,
                              std::function<QString(Tabella &)> calcolo) {
        return Colonna_lista_generica{.campo = QString::fromLatin1(nome),
                                      .didascalia = QString::fromUtf8(titolo),
                                      .larghezza = larghezza,
                                      .calcolo = std::move(calcolo)};
    };
    // CODCAUSA serves as the record number in causamag. It is checked against 1..RecCount before
    // Go, and a code outside that range gives an empty cell.
    const auto causale = [&a](Tabella &d) {
        const int c = d.GetLong("CODCAUSA");
        if (!a.causamag || c <= 0 || uint32_t(c) > a.causamag->RecCount())
            return QString();
        a.causamag->Go(uint32_t(c));
        return a.causamag->GetTrimString("DESC");
    };
    const auto cliente = [&a](Tabella &d) {
        return Nome_conto_documento({.clienti = a.clienti}, 0, d.GetLong("MMCC"), d.GetLong("SSSS"));
    };
    Parametri_lista p;
    p.colonne.push_back(Colonna_lista_generica{.campo = QStringLiteral("NUMERO"),
                                               .didascalia = QStringLiteral("Numero"),
                                               .larghezza = 60,
                                               .ordine = 1,
                                               .chiave = QStringLiteral("STR(°,6)")});
    p.colonne.push_back(campo("DATA", "Data", 80));
    // The table's address tells which list is being built. Orders go without the causal column;
    // the branches below add the title and the name column for each kind.
    if (&t != a.ordcli)
        p.colonne.push_back(calcolato("DCAUSALE", "Causale", 100, causale));
    p.colonne.push_back(campo("MMCC", "MMCC", 40));
    p.colonne.push_back(campo("SSSS", "SSSS", 40));
    if (&t == a.fatture) {
        p.titolo = QStringLiteral("Documenti");
        p.colonne.push_back(calcolato("DCLIENTE", "Cliente", 200, cliente));
        p.colonne.push_back(calcolato("TGEN", "Totale Documento", 120, [](Tabella &d) {
            return Formatta_picture(Arrotonda(2, d.GetDouble("TGEN")),
                                    {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2})
                .trimmed();
        }));
    } else if (&t == a.bolle) {
        p.titolo = QStringLiteral("DDT");
        // DDTs pass the whole set of archives and the causal to Nome_conto_documento, while the
        // cliente column gives it the customers alone and causal 0.
        p.colonne.push_back(calcolato("DCLIFOR", "Cli/For", 200, [&a](Tabella &d) {
            return Nome_conto_documento(a, d.GetLong("CODCAUSA"), d.GetLong("MMCC"), d.GetLong("SSSS"));
        }));
    } else {
        p.titolo = QStringLiteral("Ordini");
        p.colonne.push_back(calcolato("CLIENTE", "Cliente", 200, cliente));
    }
    // The choice is read from the record t stands on once the list closes; 0 means the list was
    // left.
    return Apri_lista(t, p) ? int(t.RecNo()) : 0;
}

} // namespace

// Tries the typed number first, then loops on the list until controllo accepts a choice or the
// user leaves. doc is filled before controllo sees it, so after a false result it may still hold a
// refused document and must not be used.
bool Scegli_documento_autista(const Archivi_documenti_autista &a, const QString &tipo, int numero,
                              const std::function<bool(const Documento_autista &)> &controllo, Documento_autista &doc,
                              bool liste_assegnazione)
{
    Tabella *t = Tabella_documenti_autista(a, tipo);
    if (!t)
        return false;
    bool ok = false;
    // A number of 0 or less skips the search and goes straight to the list.
    if (numero > 0) {
        bool trovato = false;
        {
            // The block ends before controllo runs, so the wait cursor covers the search alone.
            ui::BusyCursor attesa;
            trovato = Trova_documento_autista(a, tipo, numero, doc);
        }
        ok = trovato && controllo(doc);
    }
    while (!ok) {
        int scelto = 0;
        // Repeated at each turn, so that after a refused choice the list starts again from fresh
        // data, in order 1 and from the top.
        t->Refresh();
        t->SetOrder(1);
        t->GoTop();
        if (liste_assegnazione) {
            scelto = listaDocumentiAssegnazione(a, *t);
        } else if (t == a.fatture) {
            scelto = Apri_lista_fatture(*t, a.clienti, nullptr, nullptr, a.causamag, 1);
        } else if (t == a.bolle) {
            Parametri_lista_documenti p;
            p.testate = t;
            p.clienti = a.clienti;
            p.fornitori = a.fornitor;
            p.causali = a.causamag;
            scelto = Apri_lista_ddt(p);
        } else {
            scelto = Apri_lista_ordini_clienti(*t, a.clienti, 1, true, {}, {});
        }
        if (scelto <= 0)
            return false;
        t->Go(uint32_t(scelto));
        Documento_da_record(a, tipo, doc);
        ok = controllo(doc);
    }
    return true;
}

bool Data_documento_digitata(QString &testo, QDate &data)
{
    const QString completa = Completa_data(testo).trimmed();
    data = {};
    // ".  ." is what trimming leaves of a date mask with no digits in it; it counts as empty, not
    // as a wrong date.
    if (!completa.isEmpty() && completa != u".  .") {
        // A date that does not exist, such as 31.02.2024, comes out invalid: the message quotes
        // the text as typed, then testo is emptied and data stays null.
        data = QDate::fromString(completa, QStringLiteral("dd.MM.yyyy"));
        if (!data.isValid()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + testo + QStringLiteral(" non è una data valida"));
            testo.clear();
            return false;
        }
    }
    // The text is rewritten from the parsed date, so the cell shows the completed form and not
    // what was typed.
    testo = Data_testo(data);
    return true;
}

// Reads the current record; the caller has to position b first. The kind is raised to upper case
// here, so later comparisons with a letter such as "L" hold.
void Leggi_documento_autista(Tabella &b, const Campi_documento_autista &c, Documento_autista &d)
{
    d.tipo = b.GetTrimString("TIPODOC").toUpper();
    d.numero = b.GetLong(c.numero);
    d.data = b.GetDate(c.data);
    d.codcausa = b.GetLong("CODCAUSA");
    d.mmcc = b.GetLong("MMCC");
    d.ssss = b.GetLong("SSSS");
    d.cliente = b.GetTrimString("CLIENTE");
    d.sigla = b.GetTrimString(c.sigla);
    d.tgen = b.GetDouble("TGEN");
}

// The counterpart of Leggi_documento_autista, field for field. It writes to the current record and
// does not call Commit, which is left to the caller.
void Scrivi_documento_autista(Tabella &b, const Campi_documento_autista &c, const Documento_autista &d)
{
    b.ReplaceString("TIPODOC", d.tipo);
    b.ReplaceDouble(c.numero, d.numero);
    b.ReplaceDate(c.data, d.data);
    b.ReplaceDouble("CODCAUSA", d.codcausa);
    b.ReplaceDouble("MMCC", d.mmcc);
    b.ReplaceDouble("SSSS", d.ssss);
    b.ReplaceString("CLIENTE", d.cliente);
    b.ReplaceString(c.sigla, d.sigla);
    b.ReplaceDouble("TGEN", d.tgen);
}

} // namespace vorn
