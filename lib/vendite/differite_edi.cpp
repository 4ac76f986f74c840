/*
 * Builds the fixed-width EDI text of one invoice in memory, then saves it under its final name in
 * a single step. Scrivi_edi_differita asks Componi_edi_differita for the bytes; that checks the
 * required tables and runs one Compositore_differita, whose componi appends segments in file order
 * and hands the body lines to riga. The line number and the last document seen carry over between
 * calls to riga, so a composer serves a single invoice. The caller must have placed fatture on the
 * invoice and gruppo on its row; the customer, terms and destination tables are moved from here.
 */
#include "lib/vendite/differite_edi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <vector>

namespace vorn {

namespace {

// A text field: control characters blanked (they would break the record),
// cut or blank-filled to its width.
QString campo_edi_differita(const QString &t, int larghezza)
{
    // Cutting before filling makes the result exactly larghezza units long. Testo_ansi_edi later
    // turns each unit into one byte, so widths counted here are also byte widths in the file.
    QString s = t.left(larghezza);
    for (QChar &c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return s.leftJustified(larghezza, QLatin1Char(' '));
}

QString spazi_edi_differita(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString data_edi_differita(const QDate &d)
{
    // A missing date still takes its 8 columns, otherwise the fields after it would shift left.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : spazi_edi_differita(8);
}

QString aliquota_o_spazi(double aliquota)
{
    return aliquota == 0 ? spazi_edi_differita(7) : Aliquota_edi(aliquota);
}

QString unita_edi_differita(const QString &um)
{
    // An empty or unknown unit counts as pieces, so the DET segment has a unit code in any case.
    const QString u = um.trimmed().toUpper();
    if (u == u"KG")
        return QStringLiteral("KGM");
    if (u == u"LT")
        return QStringLiteral("LTR");
    return QStringLiteral("PCE");
}

// A party of NAI and NAD.
struct Parte_edi
{
    // Both places that fill a party do so by position and every field is a QString, so a changed
    // order here would compile and put values in the wrong columns.
    QString id, qualificatore, nome, indirizzo, luogo, provincia, cap;

    QString testo() const
    {
        // The widths add up to 213 characters, the common part of NAI and NAD; what follows in
        // each segment relies on that length.
        return campo_edi_differita(id, 17) + campo_edi_differita(qualificatore, 3) + campo_edi_differita(nome, 70) +
               campo_edi_differita(indirizzo, 70) + campo_edi_differita(luogo, 35) + campo_edi_differita(provincia, 9) +
               campo_edi_differita(cap, 9);
    }
};

// One line of the file's body, from either line table.
struct Riga_edi
{
    QString articolo, desc, um, iva, codicebar, xedi, garanzia;
    // A line read from FATMOV keeps these defaults for the fields only _FATMOV supplies: with
    // n_ddt at 0 it can't start a NAD segment.
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0, sconto_listino = 0, importo = 0, aliquota = 0;
    int tipocodice = 0, n_ddt = 0;
    QDate d_ddt;
    uint32_t destinazione = 0;
};

Riga_edi leggi_riga_edi(const Tabella &t, bool lavoro)
{
    Riga_edi r;
    r.articolo = t.GetTrimString("ARTICOLO");
    r.desc = t.GetTrimString("DESC");
    r.um = t.GetTrimString("UM").toUpper();
    r.iva = t.GetTrimString("IVA").toUpper();
    // GARANZIA is read only if the table has the field; without it the text is empty, which riga
    // takes as not "S".
    r.garanzia = t.FieldNum("GARANZIA") > 0 ? t.GetTrimString("GARANZIA").toUpper() : QString();
    r.qta = t.GetDouble("QTA");
    r.prezzo = t.GetDouble("PREZZO");
    r.sconto1 = t.GetDouble("SCONTO1");
    r.sconto2 = t.GetDouble("SCONTO2");
    r.sconto_listino = t.GetDouble("SCONTOLIST");
    r.importo = t.GetDouble("IMPORTO");
    if (lavoro) {
        r.codicebar = t.GetTrimString("CODICEBAR");
        r.xedi = t.GetTrimString("CODXEDI");
        r.aliquota = t.GetDouble("ALIIVA");
        r.tipocodice = t.GetInteger("TIPOCODICE");
        r.n_ddt = int(t.GetLong("NDDT"));
        r.d_ddt = t.GetDate("DDDT");
        // A negative value becomes 0, meaning no destination record; converted directly to
        // unsigned it would turn into a huge record number.
        r.destinazione = uint32_t(std::max<int64_t>(0, t.GetLong("EDI_PDE")));
    }
    return r;
}

class Compositore_differita
{
public:
    explicit Compositore_differita(const Edi_differita &e) : e(e) {}
    QString componi();

private:
    // Held by reference: the Edi_differita must outlive the composer, as it does in
    // Componi_edi_differita.
    const Edi_differita &e;
    QStringList righe;
    // Filled by componi before the first call to riga, which uses it as the delivery point of
    // documents without a destination record.
    Parte_edi cliente;
    // DET segments written so far. Zero also tells riga that the instalments are still to come and
    // that texts go out as FTX.
    int det = 0;
    // Starting from 0 and an invalid date, the first line with a document number always gets its
    // NAD.
    int ddt_precedente = 0;
    QDate data_precedente;

    void riga(const Riga_edi &r);
    void rate();
    QString codice_edi(const QString &iva, double &aliquota) const;
};

QString Compositore_differita::codice_edi(const QString &iva, double &aliquota) const
{
    // The index order is put back because the table belongs to the caller. When the code isn't
    // found, aliquota keeps the value it came in with and the returned code is empty, which
    // becomes blanks in the segment.
    Tabella &t = *e.tab_iva;
    const int ordine = t.IndexOrd();
    t.SetOrder(1);
    QString xedi;
    if (t.Seek(iva.leftJustified(4, QLatin1Char(' '))) && !t.IsDeleted()) {
        aliquota = t.GetDouble("ALIQUOTA");
        xedi = t.GetTrimString("XEDI");
    }
    t.SetOrder(ordine);
    return xedi;
}

void Compositore_differita::rate()
{
    if (!e.totali)
        return;
    const Totali_fattura &t = *e.totali;
    // The number of nonzero amounts picks the type of all the PAT segments: one amount gives
    // "10E", three give "21 " on each.
    int quante = 0;
    for (double r : t.rate)
        if (r != 0)
            ++quante;
    QString termini;
    Tabella &f = *e.fatture;
    // PAGAMENTO is used as a record number of condpag, so it must lie within 1 and RecCount;
    // otherwise the terms stay blank and the instalments are still written.
    const int pagamento = f.GetInteger("PAGAMENTO");
    if (e.condpag && pagamento > 0 && uint32_t(pagamento) <= e.condpag->RecCount()) {
        e.condpag->Go(uint32_t(pagamento));
        termini = e.condpag->GetTrimString("PAGAMENTO");
    }
    for (int n = 0; n < 5; ++n) {
        const QDate scadenza = QDate::fromString(t.scadenze[n].trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (t.rate[n] == 0 || !scadenza.isValid())
            continue;
        righe << QStringLiteral("PAT") + (quante > 1 ? QStringLiteral("21 ") : QStringLiteral("10E")) +
                     data_edi_differita(scadenza) + QStringLiteral("66 ") + spazi_edi_differita(9) +
                     Importo_edi(t.rate[n]) + spazi_edi_differita(10) + campo_edi_differita(termini, 35) +
                     spazi_edi_differita(111);
    }
}

void Compositore_differita::riga(const Riga_edi &r)
{
    const QString speciale = Codice_riga_speciale(r.articolo.toUpper());
    // A text line leaves before the document check at the end, so it neither gets a NAD nor
    // changes the last document seen: the NAD falls to the document's first line that isn't a
    // text.
    if (speciale == u".3") {
        if (!r.desc.isEmpty())
            righe << (det == 0 ? QStringLiteral("FTX") + spazi_edi_differita(3) : QStringLiteral("FTLZZZ")) +
                         campo_edi_differita(r.desc, 350);
        return;
    }
    // Runs once, since det goes up just below. An invoice made only of texts never gets here and
    // has no PAT.
    if (det == 0)
        rate();
    const bool omaggio = Unita_omaggio(r.um), garanzia = r.garanzia == u"S";
    // These lines show a net unit price of 0. Only gift and "S" guarantee lines lose their amount
    // as well; special codes and type 1 keep theirs in DET.
    const bool senza_netto = !speciale.isEmpty() || r.tipocodice == 1 || omaggio || garanzia;
    // Pricing a quantity of 1 through the usual line calculation gives the unit price after all
    // three discounts, with that function's own rounding.
    const double netto = senza_netto ? 0
                                     : Importo_riga({.modo = 1,
                                                     .articolo = r.articolo,
                                                     .quantita = 1,
                                                     .prezzo = r.prezzo,
                                                     .sconto1 = r.sconto1,
                                                     .sconto2 = r.sconto2,
                                                     .sconto3 = r.sconto_listino});
    const QString u = unita_edi_differita(r.um);
    // det is raised while the segment is built, so numbering starts at 1 and runs on through the
    // charge lines. "EN " is written only beside a bar code.
    righe << QStringLiteral("DET") + Numero_con_zeri(++det, 6) + spazi_edi_differita(9) +
                 campo_edi_differita(r.codicebar, 35) +
                 (r.codicebar.isEmpty() ? spazi_edi_differita(3) : QStringLiteral("EN ")) + spazi_edi_differita(35) +
                 campo_edi_differita(r.articolo, 35) + spazi_edi_differita(35) + QStringLiteral("L01") +
                 Importo_edi(r.qta) + u + Importo_edi(r.qta) + u + spazi_edi_differita(19) + Importo_edi(netto) +
                 QStringLiteral("AAA") + u + Importo_edi(r.prezzo) + QStringLiteral("AAB") + u +
                 Importo_edi(omaggio || garanzia ? 0 : r.importo) + spazi_edi_differita(22);
    righe << QStringLiteral("DES") + campo_edi_differita(r.desc, 175);
    righe << QStringLiteral("TAXVAT") + spazi_edi_differita(35) + campo_edi_differita(r.xedi, 3) +
                 aliquota_o_spazi(r.aliquota) + spazi_edi_differita(16);

    // Line discounts chained on quantity x price; the rest to the last one.
    double corrente = r.qta * r.prezzo;
    // With 10 x 10.00 and discounts of 10 and 5, the amounts are 10.000 and 4.500 and the running
    // value ends at 85.50. If the line's amount is 85.00, the 0.50 left over raises the last
    // discount to 5.000, while its percent stays 5.
    std::vector<std::pair<double, double>> sconti; // amount, percent
    for (double p : {r.sconto1, r.sconto2, r.sconto_listino})
        if (p > 0) {
            sconti.emplace_back(Arrotonda(3, p * corrente / 100), p);
            corrente = Arrotonda(4, corrente - corrente * p / 100);
        }
    // Without a positive discount there is no segment to carry a difference, so none is computed.
    if (!sconti.empty()) {
        const double resto = Arrotonda(2, corrente - r.importo);
        if (resto != 0)
            sconti.back().first = Arrotonda(3, sconti.back().first + resto);
    }
    for (const auto &[importo, p] : sconti)
        righe << QStringLiteral("ALDA  ") + spazi_edi_differita(44) + Importo_edi(importo) + Aliquota_edi(p) +
                     spazi_edi_differita(3);

    // The delivery point of each document's first line.
    if (r.n_ddt > 0 && (r.n_ddt != ddt_precedente || r.d_ddt != data_precedente)) {
        // destinazione is a record number of clidesti; when it is 0, beyond the table's end or the
        // table is missing, the customer's own data stands as the delivery point.
        Parte_edi p = cliente;
        if (e.clidesti && r.destinazione > 0 && r.destinazione <= e.clidesti->RecCount()) {
            Tabella &d = *e.clidesti;
            d.Go(r.destinazione);
            p = {d.GetTrimString("CODCONS"),    d.GetString("QCODCONS"),       d.GetTrimString("DESTI_CONS"),
                 d.GetTrimString("INDIR_CONS"), d.GetTrimString("CAPLO_CONS"), d.GetTrimString("PRO_CONS"),
                 d.GetTrimString("CAP_CONS")};
        }
        righe << QStringLiteral("NAD") + p.testo() + spazi_edi_differita(3) +
                     campo_edi_differita(QString::number(r.n_ddt), 35) + data_edi_differita(r.d_ddt) +
                     spazi_edi_differita(43);
    }
    // Set for each line that isn't a text, even one without a document. Lines of documents 12, 12
    // and 15 give a NAD after the first and the third.
    ddt_precedente = r.n_ddt;
    data_precedente = r.d_ddt;
}

QString Compositore_differita::componi()
{
    Tabella &f = *e.fatture, &g = *e.gruppo, &c = *e.clienti, &d = *e.ditta;
    // The customer must be in place before NAI and before any line, because cliente is read from
    // this record.
    c.Go(e.record_cliente);
    d.GoTop();
    const int numero = int(f.GetLong("NUMERO"));
    const QDate data = f.GetDate("DATA");
    const int causale = f.GetInteger("CODCAUSA");

    righe << QStringLiteral("BGM") + campo_edi_differita(e.mittente, 35) + campo_edi_differita(e.tipo_mittente, 4) +
                 spazi_edi_differita(14) + campo_edi_differita(g.GetTrimString("EDI_CID"), 35) +
                 campo_edi_differita(g.GetString("EDI_CTI"), 4) + spazi_edi_differita(14) + QStringLiteral("INVOIC") +
                 campo_edi_differita(QString::number(numero), 35) + data_edi_differita(data) + spazi_edi_differita(10);
    righe << QStringLiteral("NAS") + campo_edi_differita(g.GetTrimString("EDI_FID"), 17) +
                 campo_edi_differita(g.GetString("EDI_FTI"), 3) +
                 campo_edi_differita(d.GetTrimString("DI_DENOMIN"), 70) +
                 campo_edi_differita(d.GetTrimString("DI_INDSEDE"), 70) +
                 campo_edi_differita(d.GetTrimString("DI_COMSEDE"), 35) +
                 campo_edi_differita(d.GetTrimString("DI_PROSEDE"), 9) +
                 campo_edi_differita(d.GetTrimString("DI_CAPSEDE"), 9) + spazi_edi_differita(3) +
                 campo_edi_differita(d.GetTrimString("DI_PARTITA"), 35) + spazi_edi_differita(406);
    // The two name additions follow after a blank, when present; the joined name is cut to 70
    // characters only when the segment is written.
    QString nome = c.GetTrimString("RAG_SOC");
    for (const char *agg : {"DE_AGG1", "DE_AGG2"})
        if (!c.GetTrimString(agg).isEmpty())
            nome += QLatin1Char(' ') + c.GetTrimString(agg);
    cliente = {g.GetTrimString("EDI_INT"),   g.GetString("EDI_ITI"),      nome,
               c.GetTrimString("INDIRIZZO"), c.GetTrimString("LOCALITA"), c.GetTrimString("PROVINCIA"),
               c.GetTrimString("CAP")};
    righe << QStringLiteral("NAI") + cliente.testo() + spazi_edi_differita(3) +
                 campo_edi_differita(c.GetTrimString("COD_PARTIV"), 35) + spazi_edi_differita(70);

    // The lines from the documents, then the charge and stamp lines.
    Tabella &w = *e.righe;
    // Order 0 leaves the index aside, so the lines are numbered in the sequence of the table's
    // records. The order found is restored after the loop.
    const int ordine = w.IndexOrd();
    w.SetOrder(0);
    for (w.GoTop(); !w.Eof(); w.Skip())
        if (!w.IsDeleted())
            riga(leggi_riga_edi(w, true));
    w.SetOrder(ordine);
    if (e.fatmov) {
        Tabella &m = *e.fatmov;
        m.SetOrder(1);
        // Number, date and causale form the index key. Seek finds the first line, and the loop
        // compares the same three fields to stop where the next invoice begins.
        const QString chiave = Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
        for (bool ok = m.Seek(chiave); ok && !m.Eof() && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data &&
                                       m.GetInteger("CODCAUSA") == causale;
             m.Skip()) {
            // FATMOV holds the document lines too, already written from _FATMOV above; letting
            // other codes through would put them in the file twice.
            const QString s = Codice_riga_speciale(m.GetTrimString("ARTICOLO").toUpper());
            if (m.IsDeleted() || !(s == u".4" || s == u".6" || s == u".8" || s == u".9"))
                continue;
            Riga_edi r = leggi_riga_edi(m, false);
            // FATMOV rows are read without the EDI code and rate, so both come from the VAT table
            // here.
            r.xedi = codice_edi(r.iva, r.aliquota);
            riga(r);
        }
    }

    // Document discounts chained on the goods total.
    double corrente = f.GetDouble("TMER");
    // With a TMER of 1000.00 and discounts of 10 and 5 the segments carry 100.000 and 45.000, and
    // 855.00 remains. Unlike the line discounts, no rest is moved to the last one.
    for (const char *sconto : {"SCONTO1", "SCONTO2", "SCONTOPAG"})
        if (const double p = f.GetDouble(sconto); p > 0) {
            righe << QStringLiteral("ALTA  ") + spazi_edi_differita(44) +
                         Importo_edi(Arrotonda(3, p * corrente / 100)) + Aliquota_edi(p);
            corrente = Arrotonda(4, corrente - corrente * p / 100);
        }
    if (e.totali) {
        const Riepilogo_iva &riepilogo = e.totali->riepilogo;
        for (int n = 0; n < Riepilogo_iva::kMassimo; ++n) {
            const Riga_riepilogo_iva &v = riepilogo.righe[n];
            if (v.codice.trimmed().isEmpty())
                continue;
            // codice_edi may overwrite this copy; the segment uses the summary's own rate, so the
            // text, rate and amounts come from the same summary row.
            double aliquota = v.aliquota;
            const QString xedi = codice_edi(v.codice.trimmed().toUpper(), aliquota);
            righe << QStringLiteral("IVAVAT") + campo_edi_differita(v.etichetta, 35) + campo_edi_differita(xedi, 3) +
                         aliquota_o_spazi(v.aliquota) + Importo_edi(v.imponibile) + Importo_edi(v.iva);
        }
    }
    righe << QStringLiteral("TMA") + Importo_edi(f.GetDouble("TGEN")) + Importo_edi(f.GetDouble("TIVA")) +
                 Importo_edi(f.GetDouble("TIMP")) + Importo_edi(f.GetDouble("TMER")) + spazi_edi_differita(166);
    // join puts line ends only between segments; the added one closes TMA.
    return righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

QByteArray Testo_ansi_edi(const QString &t)
{
    QByteArray r;
    r.reserve(t.size());
    for (QChar c : t) {
        if (c.unicode() == 0x20AC)
            r += char(0x80);
        else
            r += c.unicode() <= 0xFF ? char(c.unicode()) : '?';
    }
    return r;
}

QString Importo_edi(double valore)
{
    // 12.345 becomes 12345 and "+000000000012345"; -1.5 becomes "+0000000000-1500". A longer
    // number keeps its last 15 characters so that the columns hold.
    const long long milli = std::llround(Arrotonda(3, valore) * 1000);
    QString cifre = QString::number(milli);
    cifre = cifre.size() > 15 ? cifre.right(15) : cifre.rightJustified(15, QLatin1Char('0'));
    return QLatin1Char('+') + cifre;
}

QString Aliquota_edi(double percentuale)
{
    // 22 percent becomes 220000 and is written "0220000".
    const long long v = std::llround(Arrotonda(4, percentuale) * 10000);
    return QString::number(v).rightJustified(7, QLatin1Char('0')).right(7);
}

QString Nome_file_edi_differita(const QDate &data, int contatore, int numero)
{
    return QStringLiteral("FT_") + Numero_con_zeri(data.year(), 4) + QLatin1Char('_') + Numero_con_zeri(contatore, 2) +
           QLatin1Char('_') + Numero_con_zeri(numero, 6) + QStringLiteral(".txt");
}

QByteArray Componi_edi_differita(const Edi_differita &e)
{
    // Empty bytes are how failure reaches Scrivi_edi_differita. The other tables are optional:
    // without fatmov there are no charge lines, without condpag no terms, without totali neither
    // PAT nor IVA segments.
    if (!e.fatture || !e.righe || !e.gruppo || !e.ditta || !e.clienti || !e.tab_iva)
        return {};
    Compositore_differita c(e);
    return Testo_ansi_edi(c.componi());
}

bool Scrivi_edi_differita(const Edi_differita &e, QString *file)
{
    QString nome;
    QByteArray dati;
    // Emptied before composing, so that a failure doesn't leave the previous invoice's segments in
    // the form.
    if (e.testo)
        e.testo(QString());
    try {
        if (e.fatture)
            nome = Nome_file_edi_differita(e.fatture->GetDate("DATA"), e.fatture->GetInteger("CONTADOC"),
                                           int(e.fatture->GetLong("NUMERO")));
        dati = Componi_edi_differita(e);
    } catch (const TableError &) {
        // A table error ends in the same message and false result as a file that can't be written,
        // instead of reaching the caller.
        dati.clear();
    }
    if (e.testo && !dati.isEmpty()) {
        // Decoding the finished bytes shows the form what the file will hold, including each '?'
        // put in for a character the code page lacks. Byte 0x80 is turned back into the euro sign,
        // and the last line end is dropped to avoid an empty line.
        QString righe = QString::fromLatin1(dati);
        righe.replace(QChar(0x80), QChar(0x20AC));
        righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (righe.endsWith(u'\n'))
            righe.chop(1);
        e.testo(righe);
    }
    const QString cartella =
        !e.cartella.isEmpty()
            ? e.cartella
            : QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("DOCUMENTI_EDI/FATTURE"));
    const QString percorso = QDir(cartella).filePath(nome);
    QSaveFile out(percorso);
    // The order of the tests matters: with no bytes, neither folder nor file is touched, and the
    // folder must exist before open. QSaveFile puts the file under its name only at commit, so a
    // failed write leaves an earlier file of that name as it was.
    if (dati.isEmpty() || !QDir().mkpath(cartella) || !out.open(QIODevice::WriteOnly) ||
        out.write(dati) != dati.size() || !out.commit()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile EDI ") + nome + QStringLiteral(" non generato."));
        return false;
    }
    if (file)
        *file = percorso;
    return true;
}

} // namespace vorn
