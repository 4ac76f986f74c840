/*
 * Turns the invoice and credit note lines of vehicle models into one work row per line, then
 * builds the SQL that lists or sums those rows. The walk goes model by model and, inside each,
 * along the document lines in date order; a line must pass the header, frame, supplier, flag and
 * customer tests before its discount, cost and amount are worked out. Frames that carry no cost
 * are gathered in a second work table. The statement reads the columns written by the walk, so
 * field names and their order in the select list must change together. Stopping by the user
 * travels back as false through the nested lambdas and ends up in the result.
 */
#include "lib/statistiche/fatturati/fatturato_mezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi/inventario_mezzi.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "lib/statistiche/piattaforma/tipo_mezzo.h"

#include <QScopeGuard>

namespace vorn {

namespace {

// Indexed by the grouping choice minus 4, so choices 4 to 8 read STATUS to STATUSD; the order here
// is part of that mapping.
const char *const kStatus_mezzi[] = {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD"};

// Pads on the right with spaces so that the next part of a composed index key starts at its fixed
// column. A text longer than the width is not cut.
QString Chiave_mezzi(const QString &testo, int larghezza)
{
    return testo.leftJustified(larghezza, QLatin1Char(' '));
}

// Key of a document: number, date and cause. It finds the header in fatture and also marks where
// the lines of one document end in fatmovb, so it must stay equal to the index expression of both.
QString Chiave_documento_mezzi(const Tabella &t)
{
    return Numero_con_spazi(t.GetLong("NUMERO"), 6) + t.GetDate("DATA").toString(QStringLiteral("yyyyMMdd")) +
           Numero_con_spazi(t.GetInteger("CODCAUSA"), 3);
}

// A code table's description of a code (empty when empty or not found).
QString Descrizione_codice_mezzi(Tabella *t, const QString &codice, int larghezza)
{
    // The table may be null, which simply gives no description. The code must arrive in upper
    // case, because it is compared with the upper-cased CODICE of the record found.
    if (!t || codice.isEmpty())
        return {};
    t->SetOrder(1);
    if (t->Seek(Chiave_mezzi(codice, larghezza)) && t->GetTrimString("CODICE").toUpper() == codice)
        return t->GetTrimString("DESC");
    return {};
}

// "Tutti", "No" (flag not 1), "Si" (flag 1).
bool Filtro_flag_mezzi(int scelta, int flag)
{
    // Choice 1 lets through every flag other than 1, for instance 0 or 2, while choice 2 wants
    // exactly 1. A choice outside 0 to 2 lets nothing through.
    return scelta == 0 || (scelta == 1 && flag != 1) || (scelta == 2 && flag == 1);
}

QString Testo_documento_mezzi(const Tabella &riga)
{
    return QStringLiteral("ATTENZIONE !\n\nDocumento n° ") + QString::number(riga.GetLong("NUMERO")) +
           QStringLiteral(" del ") + riga.GetDateString("DATA");
}

// Amounts of one document line. The tot fields carry the sign of the document, so they can be
// summed directly; the tf fields are filled for invoices and the tn fields for credit notes, both
// without a change of sign.
struct Valori_riga_mezzi
{
    double totfat = 0, totsco = 0, totqta = 0, totcos = 0, totfatcos = 0;
    double tfimp = 0, tfsco = 0, tfqta = 0, tnimp = 0, tnsco = 0, tnqta = 0;
    int senzacosto = 0;
};

// Example: a credit note with amount 1000, discount -50, quantity 1 and cost 800 gives totfat
// -1000, totsco 50, totqta -1, tnimp 1000, tnsco -50, totcos -800 and totfatcos -950, with the tf
// fields left at 0.
Valori_riga_mezzi Valori_mezzi(bool nota, double importo, double sconto, double qta, double costo)
{
    Valori_riga_mezzi v;
    const double segno = nota ? -1 : 1;
    v.totfat = Arrotonda(2, segno * importo);
    v.totsco = Arrotonda(2, segno * sconto);
    v.totqta = segno * qta;
    if (nota) {
        v.tnimp = Arrotonda(2, importo);
        v.tnsco = Arrotonda(2, sconto);
        v.tnqta = qta;
    } else {
        v.tfimp = Arrotonda(2, importo);
        v.tfsco = Arrotonda(2, sconto);
        v.tfqta = qta;
    }
    // Cost 0 means that no cost is known. The line then stays out of both totcos and totfatcos, so
    // the margin compares costs only with the turnover they belong to, and senzacosto counts the
    // line instead.
    if (costo != 0) {
        v.totcos = Arrotonda(2, segno * qta * costo);
        v.totfatcos = Arrotonda(2, segno * (importo + sconto));
    } else {
        v.senzacosto = 1;
    }
    return v;
}

} // namespace

// Field names must match the Replace calls of the walk and the columns of the SQL statement. In
// _XMEZSCO the CODICE field holds the frame, not the model, and its index serves the search that
// keeps a frame from being listed twice.
std::vector<Tabella_analisi> Tabelle_fatturato_mezzi()
{
    return {{.nome = QStringLiteral("_MEZXFAT"),
             .file = QStringLiteral("_MEZXFAT.DBF"),
             .campi = {{"CODICE", 'C', 20, 0},    {"DESC", 'C', 90, 0},      {"DATAULTIMA", 'D', 8, 0},
                       {"TOTFAT", 'N', 15, 4},    {"TOTQTA", 'N', 13, 3},    {"TOTCOS", 'N', 15, 4},
                       {"TOTFATCOS", 'N', 15, 4}, {"SENZACOSTO", 'N', 6, 0}, {"CODSTA", 'C', 20, 0},
                       {"DESCSTA", 'C', 90, 0},   {"GRUPPO", 'C', 80, 0},    {"TFIMP", 'N', 15, 4},
                       {"TFQTA", 'N', 13, 3},     {"TNIMP", 'N', 15, 4},     {"TNQTA", 'N', 13, 3},
                       {"TOTSCO", 'N', 15, 4},    {"TOTNET", 'N', 15, 4},    {"TFSCO", 'N', 15, 4},
                       {"TFNET", 'N', 15, 4},     {"TNSCO", 'N', 15, 4},     {"TNNET", 'N', 15, 4},
                       {"TELAIO", 'C', 20, 0},    {"DESCTEL", 'C', 90, 0},   {"CLIENTE", 'C', 30, 0}},
             .indici = {}},
            {.nome = QStringLiteral("_XMEZSCO"),
             .file = QStringLiteral("_XMEZSCO.DBF"),
             .campi = {{"CODICE", 'C', 20, 0},
                       {"DESC", 'C', 90, 0},
                       {"COSTO", 'N', 15, 4},
                       {"PREZZO", 'N', 15, 4},
                       {"PUNTA", 'N', 6, 0}},
             .indici = {{QStringLiteral("_XMEZSCO.NTX"), QStringLiteral("CODICE")}}}};
}

// A frame without its own cost stays at 0 even when workshop labour or materials exist for it, so
// it is still treated as a line without cost.
double Costo_telaio_fatturato(double costo, double costoalt, double manodopera, double imponibile, int scelta)
{
    return costo == 0 ? 0 : Valore_telaio(costo, costoalt, manodopera, imponibile, scelta);
}

// Empties both work tables before filling them. The tables refreshed at the start are used without
// a null check and must be open; tab_con and the code tables gruppi, tipoprod and tipostma may be
// null, at the price of no discount or no description.
Esito_fatturato_mezzi Calcola_fatturato_mezzi(const Archivi_fatturato_mezzi &a, const Selezione_fatturato_mezzi &s,
                                              Tabella &xmezfat, Tabella &xmezsco, Avanzamento *avanzamento)
{
    Esito_fatturato_mezzi esito;
    Operazione_lunga op(avanzamento, QStringLiteral(" Analisi Fatturato "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    Passo_operazione passo;
    xmezfat.Zap();
    xmezsco.Zap();
    xmezsco.SetOrder(1);
    for (Tabella *t : {a.mezzi, a.fatmov, a.fatmovb, a.fatture, a.mezzitel, a.officina, a.clienti, a.fornitor})
        t->Refresh();
    // Article code that marks a discount line, taken from the first record of tab_con. When it
    // stays empty no discount is sought and each row gets 0.
    QString sconto_articolo;
    if (a.tab_con && a.tab_con->IsOpen()) {
        a.tab_con->GoTop();
        if (!a.tab_con->Eof())
            sconto_articolo = a.tab_con->GetTrimString("CODICESCOM").toUpper();
    }
    // Each order must fit the key composed later: fatmov by "M", model and date, fatmovb by
    // document, officina by frame. fatmovb has to be a handle of its own, since it is moved while
    // the loop on fatmov is still running.
    a.fatmov->SetOrder(2);
    a.fatmovb->SetOrder(1);
    a.fatture->SetOrder(1);
    a.mezzitel->SetOrder(1);
    a.officina->SetOrder(6);
    a.clienti->SetOrder(1);
    a.fornitor->SetOrder(1);
    // Without a start date this is an empty text, and the search then begins at the first line of
    // the model.
    const QString dal = s.da.toString(QStringLiteral("yyyyMMdd"));
    Valori_selezione_articoli modelli = s.modelli;
    // Clears the supplier in a copy of the selection so that no model is dropped for it; the test
    // is made later on the supplier of each single frame.
    modelli.mmcc = modelli.ssss = 0; // the supplier is the frame's
    QString stato1, stato2;
    // Polls for the user's request to stop and refreshes the text of one panel: 0 for the model, 1
    // for the document.
    const auto lascia = [&](int pannello) {
        return passo.abbandonato(
            op, [&] { return pannello == 0 ? stato1 : stato2; }, pannello);
    };
    // Handles every document line of one model. It returns false only when the user stops; lines
    // that are filtered out or lack a related record are passed over and the walk goes on.
    const auto riga_linea = [&](Tabella &m) {
        Tabella &f = *a.fatmov;
        const QString modello = m.GetTrimString("CODICE").toUpper();
        const QString desc_modello = m.GetTrimString("DESC").toUpper();
        // A soft search lands on the next higher key when no line has exactly the start date. It
        // may therefore land on another model, which the first test in the loop catches.
        f.SetSoftSeek(true);
        f.Seek(QStringLiteral("M") + Chiave_mezzi(modello, 20) + dal);
        f.SetSoftSeek(false);
        for (; !f.Eof(); f.Skip(1)) {
            if (f.GetTrimString("TIPO").toUpper() != u"M" || f.GetTrimString("ARTICOLO").toUpper() != modello)
                break;
            const QDate data = f.GetDate("DATA");
            // Leaving the loop here relies on the lines of a model being in date order. Without an
            // end date the walk runs to the model's last line.
            if (s.a.isValid() && data > s.a)
                break;
            stato2 = QStringLiteral(" Documento N° ") + QString::number(f.GetLong("NUMERO")) + QStringLiteral(" del ") +
                     f.GetDateString("DATA");
            // Polled before the filters, so a long run of excluded lines can be interrupted too.
            if (lascia(1))
                return false;
            if (f.IsDeleted() || (s.da.isValid() && data < s.da))
                continue;
            // The header.
            Tabella &h = *a.fatture;
            const QString chiave = Chiave_documento_mezzi(f);
            // The fields are compared again after the search, so a header is accepted only if
            // number, date and cause all agree. A line without its header is reported and left out
            // of the totals.
            if (!h.Seek(chiave) || h.GetLong("NUMERO") != f.GetLong("NUMERO") || h.GetDate("DATA") != data ||
                h.GetInteger("CODCAUSA") != f.GetInteger("CODCAUSA")) {
                Mostra_messaggio(Testo_documento_mezzi(f) +
                                 QStringLiteral(" inesistente.\n\nDocumento non considerato."));
                continue;
            }
            const QString tipo_causa = h.GetTrimString("TIPO_CAUSA").toUpper();
            // Causes of type N or Z are credit notes: dropped unless requested, otherwise entered
            // with the sign reversed in the totals.
            const bool nota = tipo_causa == u"N" || tipo_causa == u"Z";
            if (nota && !s.note_credito)
                continue;
            // The frame.
            Tabella &t = *a.mezzitel;
            const QString telaio = f.GetTrimString("TELAIO").toUpper();
            // The frame is sought under its model, so the same frame number under another model is
            // not accepted.
            if (!t.Seek(Chiave_mezzi(modello, 20) + Chiave_mezzi(telaio, 20)) ||
                t.GetTrimString("CODICE").toUpper() != modello || t.GetTrimString("TELAIO").toUpper() != telaio) {
                Mostra_messaggio(Testo_documento_mezzi(f) + QStringLiteral("\n\nTelaio ") + telaio +
                                 QStringLiteral(" inesistente.\n\nTelaio non considerato."));
                continue;
            }
            const int mmcc_for = t.GetInteger("MMCC_FOR"), ssss_for = t.GetInteger("SSSS_FOR");
            // Supplier 0/0 means no filter. As soon as one part is set both must agree: a choice
            // of 5/0 takes only frames whose supplier is exactly 5/0.
            if ((s.mmcc_for != 0 || s.ssss_for != 0) && (mmcc_for != s.mmcc_for || ssss_for != s.ssss_for))
                continue;
            if (!Filtro_flag_mezzi(s.usato, t.GetInteger("USATO")) ||
                !Filtro_flag_mezzi(s.cvend, t.GetInteger("CVEND")) ||
                !Filtro_flag_mezzi(s.cespo, t.GetInteger("CESPO")) ||
                !Filtro_flag_mezzi(s.kmzero, t.GetInteger("KMZERO")))
                continue;
            // The customer.
            QString cliente;
            // A line without a complete customer code skips the status and category filters and is
            // written with an empty CLIENTE.
            const int mmcc = f.GetInteger("MMCC"), ssss = f.GetInteger("SSSS");
            if (mmcc > 0 && ssss > 0) {
                Tabella &c = *a.clienti;
                if (!c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) || c.GetInteger("MMCC") != mmcc ||
                    c.GetInteger("SSSS") != ssss) {
                    Mostra_messaggio(Testo_documento_mezzi(f) + QStringLiteral("\n\nTelaio ") + telaio +
                                     QStringLiteral("\n\nCliente ") + QStringLiteral("%1/%2").arg(mmcc).arg(ssss) +
                                     QStringLiteral("\n\nCliente inesistente in archivio. Telaio non considerato."));
                    continue;
                }
                // The bars on both sides force a match on the whole code: status A becomes |A|,
                // which is not found inside |AB|. The filter lists therefore need upper case and a
                // bar at each end.
                const QString st = u'|' + c.GetTrimString("STATUS").toUpper() + u'|';
                const QString ca = u'|' + c.GetTrimString("CATEGORIA").toUpper() + u'|';
                if ((!s.status_uguale.isEmpty() && !s.status_uguale.contains(st)) ||
                    (!s.status_diverso.isEmpty() && s.status_diverso.contains(st)) ||
                    (!s.categoria_uguale.isEmpty() && !s.categoria_uguale.contains(ca)) ||
                    (!s.categoria_diversa.isEmpty() && s.categoria_diversa.contains(ca)))
                    continue;
                cliente = c.GetString("RAG_SOC");
            }
            // The discount: the first discount line from the frame's own on;
            // Esc asks with the stop icon while it is sought.
            double sconto = 0;
            if (!sconto_articolo.isEmpty()) {
                Tabella &b = *a.fatmovb;
                bool dal_telaio = false;
                op.domanda_stop(QStringLiteral("Si vuole abbandonare ?"));
                // Puts the normal question back on every way out of this block, including the
                // early return when the user stops.
                const auto domanda = qScopeGuard([&op] { op.domanda(QStringLiteral("Si vuole abbandonare ?")); });
                // Goes through the whole document from its first line. With the lines frame A,
                // discount -100, frame B, discount -50, frame A gets -100 and frame B gets -50,
                // because discounts met before the frame's own line are ignored.
                for (b.Seek(chiave); !b.Eof() && Chiave_documento_mezzi(b) == chiave; b.Skip(1)) {
                    if (lascia(1))
                        return false;
                    if (b.IsDeleted())
                        continue;
                    if (!dal_telaio && b.GetTrimString("TELAIO").toUpper() == telaio)
                        dal_telaio = true;
                    if (dal_telaio && b.GetTrimString("ARTICOLO").toUpper() == sconto_articolo) {
                        sconto = b.GetDouble("IMPORTO");
                        break;
                    }
                }
            }
            // The cost.
            double costo = 0;
            if (t.GetDouble("COSTO") != 0) {
                double manodopera = 0, imponibile = 0;
                Tabella &o = *a.officina;
                // An empty frame must not be searched: it would match the workshop records with a
                // blank TELAIOINT and load their sums onto this vehicle.
                if (!telaio.isEmpty())
                    for (o.Seek(Chiave_mezzi(telaio, 20)); !o.Eof() && o.GetTrimString("TELAIOINT").toUpper() == telaio;
                         o.Skip(1))
                        if (!o.IsDeleted()) {
                            // Rounded at each addition so that binary fractions do not build up
                            // over many workshop records.
                            manodopera = Arrotonda(2, manodopera + o.GetDouble("TMD"));
                            imponibile = Arrotonda(2, imponibile + o.GetDouble("TIMP"));
                        }
                costo = Costo_telaio_fatturato(t.GetDouble("COSTO"), t.GetDouble("COSTOALT"), manodopera, imponibile,
                                               s.costo);
            } else if (!xmezsco.Seek(Chiave_mezzi(telaio, 20))) {
                // Reached only when the frame is not yet listed, so a frame sold and then credited
                // appears once, and senza_costo counts frames rather than document lines.
                xmezsco.AppendBlank();
                xmezsco.ReplaceString("CODICE", telaio);
                xmezsco.ReplaceString("DESC", t.GetTrimString("DESC"));
                xmezsco.ReplaceDouble("PREZZO", t.GetDouble("PREZZO"));
                xmezsco.ReplaceLong("PUNTA", t.RecNo());
                xmezsco.Commit();
                ++esito.senza_costo;
            }
            // The amount.
            double importo = 0;
            // Gift units and lines under warranty keep amount 0, yet the row is still written with
            // its quantity, discount and cost, which lowers the margin.
            if (!Unita_omaggio(f.GetTrimString("UM")) && f.GetTrimString("GARANZIA").toUpper() != u"S")
                importo = Importo_riga({.modo = 2,
                                        .articolo = modello,
                                        .quantita = f.GetDouble("QTA"),
                                        .prezzo = f.GetDouble("PREZZO"),
                                        .sconto1 = f.GetDouble("SCONTO1"),
                                        .sconto2 = f.GetDouble("SCONTO2"),
                                        .sconto3 = f.GetDouble("SCONTOLIST"),
                                        .sconto_doc1 = h.GetDouble("SCONTO1"),
                                        .sconto_doc2 = h.GetDouble("SCONTO2"),
                                        .sconto_doc3 = h.GetDouble("SCONTOPAG")});
            const Valori_riga_mezzi v = Valori_mezzi(nota, importo, sconto, f.GetDouble("QTA"), costo);
            // The grouping.
            QString codsta, descsta;
            // Chooses the code and description to group by. Case 9 needs its own branch: the clamp
            // in the default branch would otherwise turn it into STATUSD.
            switch (s.raggruppa) {
            case 0:
                codsta = modello;
                descsta = desc_modello;
                break;
            case 1:
                codsta = m.GetTrimString("GRUPPO").toUpper();
                descsta = Descrizione_codice_mezzi(a.gruppi, codsta, 10);
                break;
            case 2:
                // The code is written even when no supplier is set, giving "0/0" with an empty
                // description, so such frames form a group of their own.
                codsta = QStringLiteral("%1/%2").arg(mmcc_for).arg(ssss_for);
                if (mmcc_for > 0 && ssss_for > 0 &&
                    a.fornitor->Seek(Numero_con_spazi(mmcc_for, 4) + Numero_con_spazi(ssss_for, 4)) &&
                    a.fornitor->GetInteger("MMCC") == mmcc_for && a.fornitor->GetInteger("SSSS") == ssss_for)
                    descsta = a.fornitor->GetTrimString("RAG_SOC");
                break;
            case 3:
                codsta = m.GetTrimString("TIPO_PROD").toUpper();
                descsta = Descrizione_codice_mezzi(a.tipoprod, codsta, 5);
                break;
            case 9: {
                const Tipo_mezzo k = Tipo_del_telaio(t);
                codsta = f.GetTrimString("IVA") + QStringLiteral(" \\ ") + k.lettere;
                descsta = k.testo;
                break;
            }
            default:
                // Choice 4 gives index 0, STATUS, and choice 6 gives index 2, STATUSB. The clamp
                // keeps an unexpected choice inside the array.
                codsta = m.GetTrimString(kStatus_mezzi[qBound(0, s.raggruppa - 4, 4)]).toUpper();
                descsta = Descrizione_codice_mezzi(a.tipostma, codsta, 5);
                break;
            }
            descsta = descsta.toUpper();
            Tabella &x = xmezfat;
            x.AppendBlank();
            // In the summary the group replaces the model in CODICE and DESC. The statement groups
            // by these columns too, so this is what melts the models of a group into one row.
            x.ReplaceString("CODICE", s.riepilogativa ? codsta : modello);
            x.ReplaceString("DESC", s.riepilogativa ? descsta : desc_modello);
            x.ReplaceString("CODSTA", codsta);
            x.ReplaceString("DESCSTA", descsta);
            x.ReplaceString("GRUPPO", descsta + QStringLiteral(" - ") + codsta);
            x.ReplaceDate("DATAULTIMA", data);
            x.ReplaceDouble("TOTFAT", v.totfat);
            x.ReplaceDouble("TOTSCO", v.totsco);
            // The discount is added, not subtracted, because it keeps the sign it has on its
            // document line: 1000 and -50 give 950.
            x.ReplaceDouble("TOTNET", Arrotonda(2, v.totfat + v.totsco));
            x.ReplaceDouble("TOTQTA", v.totqta);
            x.ReplaceDouble("TOTCOS", v.totcos);
            x.ReplaceDouble("TOTFATCOS", v.totfatcos);
            x.ReplaceLong("SENZACOSTO", v.senzacosto);
            x.ReplaceDouble("TFIMP", v.tfimp);
            x.ReplaceDouble("TFSCO", v.tfsco);
            x.ReplaceDouble("TFQTA", v.tfqta);
            x.ReplaceDouble("TFNET", Arrotonda(2, v.tfimp + v.tfsco));
            x.ReplaceDouble("TNIMP", v.tnimp);
            x.ReplaceDouble("TNSCO", v.tnsco);
            x.ReplaceDouble("TNQTA", v.tnqta);
            x.ReplaceDouble("TNNET", Arrotonda(2, v.tnimp + v.tnsco));
            x.ReplaceString("TELAIO", telaio);
            x.ReplaceString("DESCTEL", t.GetString("DESC"));
            x.ReplaceString("CLIENTE", cliente);
            x.Commit();
            ++esito.righe;
        }
        return true;
    };
    // Set by either callback when the user stops, since the return value of the walk alone does
    // not tell the reason.
    bool lasciato = false;
    // The first callback processes a model, the second shows its code and polls. Both answer false
    // once the user has chosen to stop.
    const int n = Scorri_articoli(
        *a.mezzi, modelli,
        [&](Tabella &m) {
            if (!riga_linea(m)) {
                lasciato = true;
                return false;
            }
            return true;
        },
        [&](const QString &chiave) {
            stato1 = QStringLiteral(" Elaborazione in corso ... Codice ") + chiave;
            stato2.clear();
            if (lascia(0))
                lasciato = true;
            return !lasciato;
        });
    // Reported as abandoned only if the walk ended with a negative result and the user asked for
    // it. Rows already written stay in the work tables.
    esito.abbandonato = n < 0 && lasciato;
    return esito;
}

// Returns the statement in two pieces, the select list and what follows the source table; the FROM
// clause belongs between them.
Istruzione_fatturato_mezzi Istruzione_fatturato_mezzi_sql(bool telai, bool solo_movimentati, int ordina)
{
    // The order of these names fixes the column numbers used for sorting below. In the grouped
    // form six columns come first, so TOTFAT is 7, TOTNET is 17 and the margin, after all fifteen,
    // is 22.
    static const char *const valori[] = {"TOTFAT", "TOTQTA", "TOTCOS", "TOTFATCOS", "SENZACOSTO",
                                         "TFIMP",  "TFQTA",  "TNIMP",  "TNQTA",     "TOTSCO",
                                         "TOTNET", "TFSCO",  "TFNET",  "TNSCO",     "TNNET"};
    Istruzione_fatturato_mezzi r;
    // The frame list shows the work rows as they are, without sums, and ignores the sort choice.
    if (telai) {
        r.colonne = QStringLiteral("SELECT CODSTA,DESCSTA,CODICE,[DESC],GRUPPO,TELAIO,DESCTEL,CLIENTE, ");
        for (const char *v : valori)
            r.colonne += QString::fromLatin1(v) + QStringLiteral(", ");
        r.colonne +=
            Margine_mezzi_sql(QStringLiteral("TOTFATCOS"), QStringLiteral("TOTCOS")) + QStringLiteral(" AS MARGINE ");
    } else {
        r.colonne = QStringLiteral("SELECT CODSTA,DESCSTA,CODICE,[DESC],GRUPPO, MAX(DATAULTIMA) AS DATAULTIMA, ");
        for (const char *v : valori)
            r.colonne += QStringLiteral("SUM(%1) AS %1, ").arg(QString::fromLatin1(v));
        // The margin comes from the summed turnover and cost, not from an average of row margins,
        // so large sales weigh more than small ones.
        r.colonne += Margine_mezzi_sql(QStringLiteral("SUM(TOTFATCOS)"), QStringLiteral("SUM(TOTCOS)")) +
                     QStringLiteral(" AS MARGINE ");
    }
    // Applied to the single work rows before any grouping. A gift line with quantity 1 and amount
    // 0 stays in; a row with only a discount drops out.
    if (solo_movimentati)
        r.resto = QStringLiteral("WHERE (TFIMP<>0 OR TFQTA<>0 OR TNIMP<>0 OR TNQTA<>0) ");
    if (telai) {
        r.resto += QStringLiteral("ORDER BY 2,1,4,3 ");
    } else {
        // Choice 0 sorts by group and model descriptions, 1 and 2 by TOTNET falling and rising, 3
        // and 4 by margin falling and rising. A column added to the select list before these would
        // shift the numbers.
        static const char *const ordini[] = {"2,1,4,3 ", "17 DESC ", "17 ASC ", "22 DESC ", "22 ASC "};
        r.resto += QStringLiteral("GROUP BY 2,1,4,3,5 ORDER BY ") + QString::fromLatin1(ordini[qBound(0, ordina, 4)]);
    }
    return r;
}

} // namespace vorn
