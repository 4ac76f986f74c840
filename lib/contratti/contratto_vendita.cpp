/*
 * Loads one sale contract into memory and serves its values, lines and totals. Apri opens the
 * tables and creates the accessory buffer; Carica finds the CONTRATT record, tries its lock and
 * copies the fields into m_valori, where the later steps look up the keys of customer, payment,
 * job, model, frame, accessory lines and down payments. A missing linked record only adds a
 * warning to m_avvisi and the load goes on. Totals come from m_valori, the buffer lines and the
 * running sums m_merci and m_spese, so the sums must follow every change to the buffer.
 */
#include "lib/contratti/contratto_vendita.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"

#include <QSet>

#include <algorithm>

namespace vorn {

namespace {

// The buffer of the accessory grid: the line fields, then the work fields.
constexpr std::initializer_list<Campo_lavoro> Campi_accmov = {
    {"NUMERO", 'N', 6, 0},     {"DATA", 'D', 8, 0},       {"CODCAUSA", 'N', 3, 0}, {"ARTICOLO", 'C', 20, 0},
    {"DESC", 'C', 90, 0},      {"UM", 'C', 2, 0},         {"IVA", 'C', 4, 0},      {"QTA", 'N', 13, 3},
    {"PREZZO", 'N', 15, 4},    {"SCONTO1", 'N', 5, 2},    {"SCONTO2", 'N', 5, 2},  {"MMCC_MERCI", 'N', 4, 0},
    {"SSSS_MERCI", 'N', 4, 0}, {"SCONTOLIST", 'N', 5, 2}, {"COLORE", 'N', 2, 0},   {"TAGLIA", 'N', 2, 0},
    {"IMPORTO", 'N', 15, 2},   {"RECART", 'N', 6, 0},     {"GRUPPO", 'C', 10, 0},  {"RECGRU", 'N', 6, 0},
    {"TIPO", 'C', 1, 0},       {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},  {"SELEZIONA", 'N', 1, 0},
    {"PUNTA", 'N', 6, 0},      {"ELIMINATO", 'N', 1, 0},
};

// Text fields shown upper case.
const QSet<QString> &campiCodice()
{
    // Built once, at the first call. The names must be upper case, since leggiRecord looks them up
    // after toUpper.
    static const QSet<QString> c = [] {
        QSet<QString> s = {"STATO",      "MEZZO",   "TELAIO",    "TIPO",      "ALQLIS",    "ALQSCO",   "CODIMMLIB",
                           "CODIMMLIBE", "ALQIMM",  "ALQIMME",   "CODTAR",    "CODTARE",   "ALQTAR",   "ALQTARE",
                           "CODPAS",     "CODPASE", "ALQPAS",    "ALQPASE",   "CODICE_P",  "TELAIO_P", "MARCA_P",
                           "MODELLO_P",  "IVA_P",   "AZIENDA_F", "TABELLA_F", "POLIZZA_F", "SCHEDA_A"};
        for (int i = 1; i <= 4; ++i)
            s << QStringLiteral("CODPRO%1").arg(i) << QStringLiteral("ALQPRO%1").arg(i);
        for (int i = 1; i <= 3; ++i)
            s << QStringLiteral("CODROT%1").arg(i) << QStringLiteral("ALQROT%1").arg(i);
        for (int i = 1; i <= 6; ++i)
            s << QStringLiteral("TIPO_D%1").arg(i);
        return s;
    }();
    return c;
}

// Brings a code to the 20 characters used in the index keys. The last argument of leftJustified
// also cuts longer text, so a code of 22 characters would seek on its first 20; callers therefore
// compare CODICE with the full code after the Seek.
QString codice20(const QString &c)
{
    return c.trimmed().toUpper().leftJustified(20, u' ', true);
}

} // namespace

// The key is plain text: number in 6 places, date in 8, causal in 3. The year comes first in the
// date, so 5 March 2024 is "20240305" and, for one number, keys sort by time.
QString Chiave_contratto(int numero, const QDate &data, int causale)
{
    return Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(causale, 3);
}

// Adds the contract's tables to the base class, which brings the buffer, the aperto flag and
// Ricomincia. The name given to the base is that of the work table Apri creates.
struct Contratto_vendita::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_ACCMOV")) {}

    Tabella contratt{QStringLiteral("CONTRATT")}, contraac{QStringLiteral("CONTRAAC")},
        contraca{QStringLiteral("CONTRACA")}, mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")},
        articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")}, gruppi{QStringLiteral("GRUPPI")},
        tab_iva{QStringLiteral("TAB_IVA")}, clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")},
        desccom{QStringLiteral("DESCCOM")}, causamag{QStringLiteral("CAUSAMAG")}, tab_con{QStringLiteral("TAB_CON")},
        tab_mag{QStringLiteral("TAB_MAG")}, tab_dep{QStringLiteral("TAB_DEP")}, ditta{QStringLiteral("DITTA")},
        piacon{QStringLiteral("PIACON")}, tab_aut{QStringLiteral("TAB_AUT")}, tab_tpa{QStringLiteral("TAB_TPA")},
        cassa{QStringLiteral("CASSA")}, tab_cls{QStringLiteral("TAB_CLS")};

    // Must list the same tables as the members above: one left out here is unknown to the base
    // class.
    std::vector<Tabella *> tabelle() override
    {
        return {&contratt, &contraac, &contraca, &mezzi,   &mezzitel, &articoli, &artvar,  &gruppi,
                &tab_iva,  &clienti,  &condpag,  &desccom, &causamag, &tab_con,  &tab_mag, &tab_dep,
                &ditta,    &piacon,   &tab_aut,  &tab_tpa, &cassa,    &tab_cls};
    }

    // The gross of an amount at a code's rate; -1 for a code without rate.
    double lordo(const QString &codice, double netto)
    {
        const double aliquota = Aliquota_iva(tab_iva, codice);
        // A rate of 0 is valid and gives a gross equal to the net; only a negative rate means
        // there is none.
        if (aliquota < 0)
            return -1;
        // 1000.00 at 22% gives 220.00 of VAT and a gross of 1220.00.
        return Arrotonda(2, netto + Calcola_percentuale(2, netto, aliquota));
    }
};

Contratto_vendita::Contratto_vendita() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

Contratto_vendita::~Contratto_vendita()
{
    // The tables are closed while d still exists; members are destroyed only after this body.
    Chiudi();
}

bool Contratto_vendita::Apri()
{
    Chiudi();
    // The buffer is created only once the tables are open. If either step fails, Chiudi undoes
    // what was already opened, so no half-open state remains.
    if (!d->Apri_archivi_documento() || !Apri_tabella_lavoro(d->buffer, QStringLiteral("_ACCMOV.DBF"), Campi_accmov)) {
        Chiudi();
        return false;
    }
    // Set before Nuovo, which calls Ricomincia only when aperto is true.
    d->aperto = true;
    Nuovo();
    return true;
}

void Contratto_vendita::Chiudi()
{
    // Only the record number is reset here, so Caricato turns false; the values read stay in
    // memory until Nuovo.
    d->Chiudi_tabelle();
    m_record = 0;
}

void Contratto_vendita::Nuovo()
{
    if (d->aperto)
        d->Ricomincia();
    m_record = 0;
    m_sola_lettura = m_scheda_officina = m_mezzo_usato = false;
    m_valori.clear();
    m_avvisi.clear();
    m_record_mezzo = m_record_telaio = m_record_cliente = 0;
    m_sconto_massimo = 0;
    m_unita_mezzo.clear();
    m_desc_telaio.clear();
    m_targa_telaio.clear();
    m_motore_telaio.clear();
    m_merci = m_spese = m_quantita = 0;
    m_acconti.fill(0);
}

// Up to the call of Nuovo a false return leaves the current contract untouched. After it the order
// counts: leggiRecord fills m_valori first, because the other steps take their keys, amounts and
// status from there.
bool Contratto_vendita::Carica(int numero, const QDate &data, int causale)
{
    if (!d->aperto || numero <= 0 || !data.isValid() || causale <= 0)
        return false;
    Tabella &t = d->contratt;
    t.Refresh();
    t.SetOrder(1);
    const QString chiave = Chiave_contratto(numero, data, causale);
    if (!t.Seek(chiave) || t.IsDeleted() || t.GetLong("NUMERO") != numero || t.GetDate("DATA") != data ||
        t.GetLong("CODCAUSA") != causale)
        return false;
    const uint32_t record = t.RecNo();
    // Nuovo releases the previous contract's lock, so it has to run before Rlock; called
    // afterwards it would drop the lock just taken.
    Nuovo();
    // One attempt: a contract held elsewhere is shown read-only.
    m_sola_lettura = !t.Rlock(record);
    // Another workstation may have changed or deleted the record between the Seek and the lock, so
    // the record is gone to again and its deletion tested again before any field is read.
    t.Go(record);
    if (t.IsDeleted()) {
        Nuovo();
        return false;
    }
    m_record = record;
    leggiRecord();
    completaImportiIvati();

    // Customer, payment terms, job.
    Tabella &c = d->clienti;
    c.Refresh();
    c.SetOrder(1);
    const int mmcc = int(Numero("MMCC")), ssss = int(Numero("SSSS"));
    if (c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !c.IsDeleted())
        m_record_cliente = c.RecNo();
    else
        m_avvisi << QStringLiteral("ATTENZIONE ! Cliente inesistente");
    const int pagamento = int(Numero("PAGAMENTO"));
    Tabella &p = d->condpag;
    p.Refresh();
    // PAGAMENTO is a record number of CONDPAG, not a key. The range is tested first, and the comma
    // expression moves to the record only when it exists: with 12 records, 13 gives the warning
    // without a Go.
    if (pagamento <= 0 || uint32_t(pagamento) > p.RecCount() || (p.Go(uint32_t(pagamento)), p.IsDeleted()))
        m_avvisi << QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente");
    const int commessa = int(Numero("COMMESSA"));
    // A contract with job 0 has no job, which is no reason for a warning.
    if (commessa > 0) {
        Tabella &j = d->desccom;
        j.Refresh();
        j.SetOrder(1);
        if (!j.Seek(Numero_con_spazi(commessa, 7)))
            m_avvisi << QStringLiteral("ATTENZIONE ! Commessa inesistente");
    }

    leggiMezzoETelaio();

    // The trade-in's VAT code is kept only when the table holds it.
    const QString iva_p = Testo(QStringLiteral("IVA_P"));
    if (!iva_p.isEmpty() && Aliquota_iva(d->tab_iva, iva_p) < 0)
        m_valori.insert(QStringLiteral("IVA_P"), QString());

    caricaAccessori(chiave);
    caricaAcconti(chiave);
    return true;
}

void Contratto_vendita::leggiRecord()
{
    Tabella &t = d->contratt;
    const int campi = t.FieldCount();
    for (int n = 1; n <= campi; ++n) {
        // Valore converts the name asked for to upper case, so the names must be stored that way.
        const QString nome = t.FieldName(n).toUpper();
        const std::string campo = nome.toStdString();
        switch (t.FieldType(n)) {
        case 'D':
            m_valori.insert(nome, t.GetDate(campo));
            break;
        case 'N':
        case 'F':
            m_valori.insert(nome, t.GetDouble(campo));
            break;
        default: {
            QString v = t.GetString(campo);
            if (nome == u"NOTE3_R") {
                // Position 40 of NOTE3_R is a flag, not text: a full stop there means the workshop
                // sheet was generated. It is read before trimmed(), which would shift the
                // positions if the note began with blanks, and only after the size test, because
                // at(39) needs 40 characters.
                m_scheda_officina = v.size() >= 40 && v.at(39) == u'.';
                v = v.left(39);
            }
            v = v.trimmed();
            m_valori.insert(nome, campiCodice().contains(nome) ? v.toUpper() : v);
            break;
        }
        }
    }
}

// Contracts stored before the amounts with VAT: each gross from its amount
// without VAT, where the code has a rate.
void Contratto_vendita::completaImportiIvati()
{
    // Fills a gross only when it is missing and the net is above 0, so a stored gross is never
    // replaced. A net of 100.00 at 22% becomes 122.00; with a code that has no rate the gross
    // stays as it was.
    const auto completa = [this](const char *lordo, const char *netto, const char *iva) {
        const QString l = QString::fromLatin1(lordo);
        const double n = Numero(QString::fromLatin1(netto));
        if (Numero(l) > 0 || n <= 0)
            return;
        const double g = d->lordo(Testo(QString::fromLatin1(iva)), n);
        if (g >= 0)
            m_valori.insert(l, g);
    };
    completa("PREZZOLOR", "PREZZO", "ALQLIS");
    completa("IMPSCOLOR", "IMPSCO", "ALQSCO");
    // Runs after the two calls above because it needs both grosses: 20000.00 less 500.00 gives an
    // applied price of 19500.00. Without a discount PREZZOAPP is left as stored.
    if (Numero(QStringLiteral("PREZZOAPP")) <= 0 && Numero(QStringLiteral("PREZZOLOR")) > 0 &&
        Numero(QStringLiteral("IMPSCOLOR")) > 0)
        m_valori.insert(QStringLiteral("PREZZOAPP"),
                        Arrotonda(2, Numero(QStringLiteral("PREZZOLOR")) - Numero(QStringLiteral("IMPSCOLOR"))));
    // The exempt parts are not completed, since they have no gross field.
    completa("IMPIMMLIBL", "IMPIMMLIB", "ALQIMM");
    completa("IMPTARL", "IMPTAR", "ALQTAR");
    completa("IMPPASL", "IMPPAS", "ALQPAS");
    for (int i = 1; i <= 4; ++i) {
        // For i = 2 the names are IMPPRO2L, IMPPRO2 and ALQPRO2. The arrays own the text and
        // completa gets pointers into them, so they must live until the call returns.
        const QByteArray l = QStringLiteral("IMPPRO%1L").arg(i).toLatin1(),
                         n = QStringLiteral("IMPPRO%1").arg(i).toLatin1(),
                         a = QStringLiteral("ALQPRO%1").arg(i).toLatin1();
        completa(l.constData(), n.constData(), a.constData());
    }
    for (int i = 1; i <= 3; ++i) {
        const QByteArray l = QStringLiteral("IMPROT%1L").arg(i).toLatin1(),
                         n = QStringLiteral("IMPROT%1").arg(i).toLatin1(),
                         a = QStringLiteral("ALQROT%1").arg(i).toLatin1();
        completa(l.constData(), n.constData(), a.constData());
    }
}

void Contratto_vendita::leggiMezzoETelaio()
{
    const QString mezzo = Testo(QStringLiteral("MEZZO"));
    Tabella &m = d->mezzi;
    m.Refresh();
    m.SetOrder(1);
    if (m.Seek(codice20(mezzo)) && !m.IsDeleted() && m.GetTrimString("CODICE").toUpper() == mezzo) {
        m_record_mezzo = m.RecNo();
        m_unita_mezzo = m.GetTrimString("UNITA_MISU");
        m_sconto_massimo = m.GetDouble("MAXSCONTO");
        m_mezzo_usato = m.GetInteger("USATO") == 1;
    } else {
        m_avvisi << QStringLiteral("ATTENZIONE ! Mezzo inesistente");
    }
    const QString telaio = Testo(QStringLiteral("TELAIO"));
    // A contract may name a model without a frame yet, so an empty frame gives no warning.
    if (telaio.isEmpty())
        return;
    Tabella &f = d->mezzitel;
    f.Refresh();
    f.SetOrder(1);
    if (!f.Seek(codice20(mezzo) + codice20(telaio)) || f.IsDeleted() || f.GetTrimString("CODICE").toUpper() != mezzo) {
        m_avvisi << QStringLiteral("ATTENZIONE ! Telaio inesistente");
        return;
    }
    // The stock test applies to open contracts only; an invoiced or cancelled one still shows its
    // frame. On an open contract a frame with stock 1 and committed 1 gives the warning, and
    // m_record_telaio stays 0. Chiuso reads STATO from m_valori, so leggiRecord must have run.
    if (!Chiuso() && (f.GetDouble("GIACENZA") != 1 || f.GetDouble("IMPEGNATO") != 0)) {
        m_avvisi << QStringLiteral("ATTENZIONE ! Telaio con giacenza a zero o già impegnato");
        return;
    }
    m_record_telaio = f.RecNo();
    m_desc_telaio = f.GetTrimString("DESC");
    m_targa_telaio = f.GetTrimString("TARGA");
    m_motore_telaio = f.GetTrimString("MOTORE");
}

// Copies the contract's live CONTRAAC rows into the buffer, completes each with what its article
// record says, and adds it to the running sums. Nuovo must have emptied the buffer and zeroed the
// sums before, or the lines would count twice.
void Contratto_vendita::caricaAccessori(const QString &chiave)
{
    Impl &x = *d;
    Tabella &r = x.contraac, &b = x.buffer;
    for (Tabella *t : {&x.articoli, &x.artvar, &x.gruppi}) {
        t->Refresh();
        t->SetOrder(1);
    }
    r.Refresh();
    r.SetOrder(1);
    // The soft seek stops at the first key not below the contract's, so with no lines the loop
    // test fails at once. It is switched off again so that later seeks on this table are exact.
    r.SetSoftSeek(true);
    r.Seek(chiave);
    r.SetSoftSeek(false);
    const int numero = int(Numero(QStringLiteral("NUMERO"))), causale = int(Numero(QStringLiteral("CODCAUSA")));
    const QDate data = Valore(QStringLiteral("DATA")).toDate();
    for (; !r.Eof() && r.GetLong("NUMERO") == numero && r.GetDate("DATA") == data && r.GetLong("CODCAUSA") == causale;
         r.Skip(1)) {
        if (r.IsDeleted())
            continue;
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString codice = r.GetTrimString("ARTICOLO").toUpper();
        uint32_t recart = 0, recgru = 0;
        int tipocodice = 0, tipoinp = 0;
        QString gruppo;
        // Special lines and lines without a code have no article to look up: their record numbers
        // stay 0, but they are still loaded.
        if (Codice_riga_speciale(codice).isEmpty() && !codice.isEmpty()) {
            // TIPO chooses the table, "A" for ARTICOLI and "V" for ARTVAR. Only an "A" line found
            // here can get a group, and so a RECGRU.
            if (tipo == u"A" && x.articoli.Seek(codice20(codice)) &&
                x.articoli.GetTrimString("CODICE").toUpper() == codice) {
                recart = x.articoli.RecNo();
                gruppo = x.articoli.GetTrimString("GRUPPO").toUpper();
            } else if (tipo == u"V" && x.artvar.Seek(codice20(codice)) &&
                       x.artvar.GetTrimString("CODICE").toUpper() == codice) {
                recart = x.artvar.RecNo();
                tipocodice = x.artvar.GetInteger("TIPOCODICE");
                tipoinp = x.artvar.GetInteger("TIPOINP");
            }
            if (!gruppo.isEmpty() && x.gruppi.Seek(gruppo.leftJustified(10, u' ', true)) &&
                x.gruppi.GetTrimString("CODICE").toUpper() == gruppo)
                recgru = x.gruppi.RecNo();
        }
        b.AppendBlank();
        Copia_record(b, r);
        // Written after the copy, so that the values just looked up hold over anything the copy
        // put in these fields.
        b.ReplaceString("GRUPPO", gruppo);
        b.ReplaceDouble("RECART", recart);
        b.ReplaceDouble("RECGRU", recgru);
        b.ReplaceDouble("TIPOCODICE", tipocodice);
        b.ReplaceDouble("TIPOINP", tipoinp);
        // Ties the buffer line to the CONTRAAC row it came from.
        b.ReplaceDouble("PUNTA", r.RecNo());
        b.Commit();
        sommaAccessorio(b);
    }
}

// Puts one line into goods, expenses or quantity. The buffer must be on that line, with
// TIPOCODICE, TIPOINP and RECART already filled in, because the choice depends on them. Rounding
// at each addition keeps binary remainders from building up.
void Contratto_vendita::sommaAccessorio(Tabella &b)
{
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString prefisso = b.GetTrimString("ARTICOLO").left(2).leftJustified(2, u' ');
    const QString um = b.GetTrimString("UM").toUpper().leftJustified(2, u' ', true);
    const int tipocodice = b.GetInteger("TIPOCODICE"), tipoinp = b.GetInteger("TIPOINP");
    // A negative number cast to unsigned would become a huge record number and pass the test for
    // above 0.
    const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
    const double importo = b.GetDouble("IMPORTO"), qta = b.GetDouble("QTA");
    // Lines in SM or OM add their quantity but no amount, whatever their type or code.
    if (um == u"SM" || um == u"OM")
        m_quantita = Arrotonda(3, m_quantita + qta);
    else if (prefisso == u".1" || prefisso == u".3" || prefisso == u".5" || (tipocodice == 1 && tipoinp == 1) ||
             (tipo == u"V" && recart > 0 && tipocodice == 1))
        m_spese = Arrotonda(2, m_spese + importo);
    else {
        // An "A" line with amount 50.00 and quantity 2 adds 50.00 to the goods and 2 to the
        // quantity. A "V" line that reaches this point adds its amount only.
        m_merci = Arrotonda(2, m_merci + importo);
        if (tipo == u"A")
            m_quantita = Arrotonda(3, m_quantita + qta);
    }
}

// Starts from zero and skips lines deleted or marked ELIMINATO. Call it after the buffer changes
// and before Totali, which uses the sums as they stand; it also moves the buffer's current record.
void Contratto_vendita::Ricalcola_accessori()
{
    m_merci = m_spese = m_quantita = 0;
    Tabella &b = d->buffer;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!b.IsDeleted() && b.GetInteger("ELIMINATO") == 0)
            sommaAccessorio(b);
    }
}

void Contratto_vendita::caricaAcconti(const QString &chiave)
{
    Tabella &a = d->contraca;
    a.Refresh();
    a.SetOrder(1);
    a.SetSoftSeek(true);
    a.Seek(chiave);
    a.SetSoftSeek(false);
    const int numero = int(Numero(QStringLiteral("NUMERO"))), causale = int(Numero(QStringLiteral("CODCAUSA")));
    const QDate data = Valore(QStringLiteral("DATA")).toDate();
    for (; !a.Eof() && a.GetLong("NUMERO") == numero && a.GetDate("DATA") == data && a.GetLong("CODCAUSA") == causale;
         a.Skip(1)) {
        if (a.IsDeleted())
            continue;
        const int slot = a.GetInteger("NUMVER");
        // The first row of each NUMVER from 1 to 6 takes its own slot; a repeated or other number
        // goes to the first free slot from 6 on. Rows numbered 1, 2, 2, 9 land in slots 0, 1, 6
        // and 7.
        if (slot >= 1 && slot <= 6 && m_acconti[size_t(slot - 1)] == 0) {
            m_acconti[size_t(slot - 1)] = a.RecNo();
            continue;
        }
        for (size_t i = 6; i < m_acconti.size(); ++i)
            if (m_acconti[i] == 0) {
                m_acconti[i] = a.RecNo();
                break;
            }
    }
}

bool Contratto_vendita::Chiuso() const
{
    const QString s = Stato();
    return s == u"A" || s == u"F";
}

QString Contratto_vendita::Stato() const
{
    return Testo(QStringLiteral("STATO")).toUpper();
}

QString Contratto_vendita::Etichetta_stato() const
{
    const QString s = Stato();
    if (s == u"A")
        return QStringLiteral("** ANNULLATO **");
    if (s == u"F")
        return QStringLiteral("** FATTURATO **");
    // Any other status, an empty one included, counts as open, in line with Chiuso.
    return QStringLiteral("** APERTO **");
}

// Works on any set of values, so a form can use it before saving. Text is trimmed and put in upper
// case here because the values may not come from leggiRecord. The keys must be upper case already,
// and a missing one reads as empty text or 0.
Parti_contratto Parti_contratto_da(const QHash<QString, QVariant> &valori, const QString &esenzione_cliente)
{
    const auto Testo = [&valori](const QString &c) { return valori.value(c).toString().trimmed().toUpper(); };
    const auto Numero = [&valori](const QString &c) { return valori.value(c).toDouble(); };
    const auto parte = [&](const char *codice, const char *iva, const char *netto, const char *lordo) {
        Parte_contratto p;
        // List price and discount pass no code field, and the exempt parts pass no gross field;
        // those members keep their initial values.
        if (codice)
            p.codice = Testo(QString::fromLatin1(codice));
        p.iva = Testo(QString::fromLatin1(iva));
        p.netto = Numero(QString::fromLatin1(netto));
        if (lordo)
            p.lordo = Numero(QString::fromLatin1(lordo));
        return p;
    };
    Parti_contratto p;
    p.listino = parte(nullptr, "ALQLIS", "PREZZO", "PREZZOLOR");
    p.sconto = parte(nullptr, "ALQSCO", "IMPSCO", "IMPSCOLOR");
    p.immatricolazione = parte("CODIMMLIB", "ALQIMM", "IMPIMMLIB", "IMPIMMLIBL");
    p.immatricolazione_esente = parte("CODIMMLIBE", "ALQIMME", "IMPIMMLIBE", nullptr);
    p.targa = parte("CODTAR", "ALQTAR", "IMPTAR", "IMPTARL");
    p.targa_esente = parte("CODTARE", "ALQTARE", "IMPTARE", nullptr);
    p.passaggio = parte("CODPAS", "ALQPAS", "IMPPAS", "IMPPASL");
    p.passaggio_esente = parte("CODPASE", "ALQPASE", "IMPPASE", nullptr);
    // Field names count from 1 and the arrays from 0, so promozioni[0] is read from the fields of
    // CODPRO1.
    for (int i = 0; i < 4; ++i) {
        const QByteArray c = QStringLiteral("CODPRO%1").arg(i + 1).toLatin1(),
                         a = QStringLiteral("ALQPRO%1").arg(i + 1).toLatin1(),
                         n = QStringLiteral("IMPPRO%1").arg(i + 1).toLatin1(),
                         l = QStringLiteral("IMPPRO%1L").arg(i + 1).toLatin1();
        p.promozioni[i] = parte(c.constData(), a.constData(), n.constData(), l.constData());
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray c = QStringLiteral("CODROT%1").arg(i + 1).toLatin1(),
                         a = QStringLiteral("ALQROT%1").arg(i + 1).toLatin1(),
                         n = QStringLiteral("IMPROT%1").arg(i + 1).toLatin1(),
                         l = QStringLiteral("IMPROT%1L").arg(i + 1).toLatin1();
        p.rottamazioni[i] = parte(c.constData(), a.constData(), n.constData(), l.constData());
    }
    p.arrotondamento = Numero(QStringLiteral("IMPARR"));
    p.permuta = Numero(QStringLiteral("IMPORTO_P"));
    p.iva_permuta = Testo(QStringLiteral("IVA_P"));
    p.conto_vendita = Numero(QStringLiteral("CVEND")) == 1;
    p.finanziamento = Numero(QStringLiteral("IMPORTO_F"));
    p.assicurazione = Numero(QStringLiteral("IMPORTO_A"));
    for (int i = 0; i < 6; ++i)
        p.acconti[i] = Numero(QStringLiteral("IMPO_D%1").arg(i + 1));
    p.esenzione_cliente = esenzione_cliente;
    return p;
}

Parti_contratto Contratto_vendita::Parti(const QString &esenzione_cliente) const
{
    return Parti_contratto_da(m_valori, esenzione_cliente);
}

// Lines marked ELIMINATO are returned with their flag set, while records deleted in the buffer are
// left out. The walk leaves the buffer at its end, so a caller that needs the current line must go
// back to it.
std::vector<Riga_accessorio_contratto> Contratto_vendita::Righe_accessori()
{
    std::vector<Riga_accessorio_contratto> righe;
    Tabella &b = d->buffer;
    for (b.GoTop(); !b.Eof(); b.Skip(1)) {
        if (b.IsDeleted())
            continue;
        righe.push_back({.articolo = b.GetTrimString("ARTICOLO"),
                         .tipo = b.GetTrimString("TIPO"),
                         .um = b.GetTrimString("UM"),
                         .iva = b.GetTrimString("IVA"),
                         .tipocodice = b.GetInteger("TIPOCODICE"),
                         .tipoinp = b.GetInteger("TIPOINP"),
                         .importo = b.GetDouble("IMPORTO"),
                         .eliminato = b.GetInteger("ELIMINATO") == 1});
    }
    return righe;
}

Totali_contratto Contratto_vendita::Totali(const QString &esenzione_cliente)
{
    return Calcola_totali_contratto(d->tab_iva, Parti(esenzione_cliente), Righe_accessori(), m_merci, m_spese);
}

} // namespace vorn
