/*
 * Prints a sale contract and its attached forms, or opens their templates in the report designer,
 * using tables that belong to the caller's Contratto_vendita. A run loads a template into a local
 * report, then builds a Pipeline_contratto that moves those tables to the wanted records and
 * attaches them as data sources. The report has to be declared before the pipelines, because their
 * destructor detaches from it and then puts the saved tables back. Only the contract print makes
 * the lines drive their articles and groups, and it may add a temporary line to the buffer while
 * it runs.
 */
#include "lib/contratti/stampa_contratto.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace vorn {

namespace {

// A table's record, given back when the print is done.
struct Posizione_tabella
{
    // Record 0 stands for a table found at end of file; such a table is not moved back.
    Tabella &t;
    uint32_t record;
    explicit Posizione_tabella(Tabella &x) : t(x), record(x.Eof() ? 0 : x.RecNo()) {}
    ~Posizione_tabella()
    {
        // The count is read again because the record must still exist when the position is given
        // back.
        if (record > 0 && record <= t.RecCount())
            t.Go(record);
    }
    Posizione_tabella(const Posizione_tabella &) = delete;
    Posizione_tabella &operator=(const Posizione_tabella &) = delete;
};

// The contract's pipelines attached to rep while it lives.
struct Pipeline_contratto
{
    report::Report &rep;
    // Held through pointers: the report and the line traversal keep raw addresses, which stay
    // valid while this vector grows.
    std::vector<std::unique_ptr<report::Pipeline>> tutte;
    // Declared after tutte, so destroyed first: the tables return to their records while the
    // pipelines over them still exist.
    std::vector<std::unique_ptr<Posizione_tabella>> posizioni;

    Pipeline_contratto(report::Report &r, Contratto_vendita &c, const Posizioni_stampa_contratto &p, bool righe,
                       bool telaio_spento)
        : rep(r)
    {
        // Saves the table's position before moving it, then adds a pipeline that is on only when a
        // record was asked for and reached. The returned pointer stays owned by tutte.
        const auto singolo = [&](const char *pipeline, const char *tabella, uint32_t record) {
            Tabella &t = c.Tabella_di(QString::fromLatin1(tabella));
            posizioni.push_back(std::make_unique<Posizione_tabella>(t));
            t.Refresh();
            // No record: the blank buffer, never the record the table was on.
            t.Go(record);
            tutte.push_back(report::tablePipeline(QString::fromLatin1(pipeline), t, true));
            tutte.back()->enabled = record > 0 && !t.Eof();
            return tutte.back().get();
        };
        singolo("PP_CONTRATT", "CONTRATT", p.contratto);
        singolo("PP_CLIENTI", "CLIENTI", p.cliente);
        singolo("PP_MEZZI", "MEZZI", p.mezzo);
        report::Pipeline *mezzitel = singolo("PP_MEZZITEL", "MEZZITEL", p.telaio);
        if (!telaio_spento)
            mezzitel->enabled = !c.Tabella_di(QStringLiteral("MEZZITEL")).Eof() && p.telaio > 0;
        Tabella &b = c.Buffer();
        b.SetOrder(0);
        b.GoTop();
        tutte.push_back(report::tablePipeline(QStringLiteral("PP_STAMPA"), b, false));
        // The attached forms and the designers pass false here and get PP_STAMPA without articles
        // and groups.
        if (righe) {
            // Each line positions the article and group it names; special
            // lines leave them on no record.
            report::Pipeline *linee = tutte.back().get();
            // Both start on their first record.
            report::Pipeline *articoli = singolo("PP_ARTICOLI", "ARTICOLI", 1);
            report::Pipeline *gruppi = singolo("PP_GRUPPI", "GRUPPI", 1);
            Tabella &art = c.Tabella_di(QStringLiteral("ARTICOLI"));
            Tabella &gru = c.Tabella_di(QStringLiteral("GRUPPI"));
            // Both tables are first moved to record 0, so a line that names no article or group
            // shows blanks instead of the previous line's data.
            linee->traversal = [&b, &art, &gru, articoli, gruppi](report::Pipeline &) {
                art.Go(0);
                gru.Go(0);
                const QString codice = b.GetTrimString("ARTICOLO").toUpper().leftJustified(2, u' ');
                // The two-character code is searched with its leading bar: ".3 NOTE" becomes "|.3"
                // and stops here, while "AB12" becomes "|AB" and goes on. A blank article is
                // padded to two spaces, is not in the list and goes on too.
                if (QStringLiteral("|.1|.2|.3|.4|.5|.6|.9").contains(u'|' + codice.left(2)))
                    return;
                const int recart = b.GetInteger("RECART"), recgru = b.GetInteger("RECGRU");
                // On other types ARTICOLI stays on record 0, but the group is still positioned
                // below.
                if (b.GetTrimString("TIPO").toUpper() == u"A") {
                    // With 500 articles, a RECART of 0 or 501 switches the pipeline off and leaves
                    // the table unmoved.
                    articoli->enabled = recart > 0 && uint32_t(recart) <= art.RecCount();
                    if (articoli->enabled)
                        art.Go(uint32_t(recart));
                }
                gruppi->enabled = recgru > 0 && uint32_t(recgru) <= gru.RecCount();
                if (gruppi->enabled)
                    gru.Go(uint32_t(recgru));
            };
        }
        // Attached once they have all been built, in creation order, so the master PP_CONTRATT
        // comes first.
        for (const auto &pp : tutte)
            rep.attach(pp.get());
    }
    // The frame's pipeline on: the frame's data, or (none assigned) the
    // blank form; con_tag: its Tag tells which (0 a frame, 1 none).
    void Attiva_telaio(const Posizioni_stampa_contratto &p, bool con_tag = true)
    {
        for (const auto &pp : tutte)
            if (pp->name() == u"PP_MEZZITEL") {
                // Overrides the constructor, which leaves this pipeline off when there is no
                // frame; MEZZITEL then stands on record 0 and the template reads blank fields.
                pp->enabled = true;
                if (con_tag)
                    pp->tag = p.telaio > 0 ? 0 : 1;
            }
    }
    // The report must let go of the pipelines before the members are destroyed, and must itself
    // still be alive here.
    ~Pipeline_contratto()
    {
        for (const auto &pp : tutte)
            rep.detach(pp.get());
    }
    Pipeline_contratto(const Pipeline_contratto &) = delete;
    Pipeline_contratto &operator=(const Pipeline_contratto &) = delete;
};

} // namespace

// The causal number is used directly as the CAUSAMAG record number: causal 12 reads record 12.
// Zero, negative, past the end or deleted gives a blank model.
QString Modulo_causale_contratto(Contratto_vendita &c, int causale)
{
    if (causale <= 0)
        return {};
    Tabella &causamag = c.Tabella_di(QStringLiteral("CAUSAMAG"));
    causamag.Refresh();
    if (uint32_t(causale) > causamag.RecCount())
        return {};
    causamag.Go(uint32_t(causale));
    return causamag.IsDeleted() ? QString() : causamag.GetTrimString("MODULO");
}

// The template is checked before the reprint question, so the user is not asked about a contract
// that has no print model. False also covers a refused question and a failed print.
bool Stampa_contratto(Contratto_vendita &c, const QString &modulo, const Posizioni_stampa_contratto &p, bool ristampa)
{
    if (modulo.trimmed().isEmpty() || p.contratto == 0)
        return false;
    report::Report rep;
    if (!Prepara_stampa_documento(rep, modulo.trimmed(), false))
        return false;
    if (rep.templateFileName.trimmed().isEmpty())
        return false;
    if (ristampa &&
        Chiedi_conferma(QStringLiteral("Si vuole ristampare il Contratto ?"), QStringLiteral(" Stampa "), 292) != Si)
        return false;
    // Without lines the subreport prints one empty line; the blank line
    // leaves the buffer with the print.
    Tabella &b = c.Buffer();
    // Record number of the temporary line, 0 when the contract has lines of its own.
    uint32_t vuota = 0;
    if (b.RecCount() == 0) {
        b.AppendBlank();
        b.Commit();
        vuota = b.RecNo();
    }
    bool ok = false;
    {
        // This block ends before the temporary line is removed, so that no pipeline is still
        // attached to the buffer when it is packed.
        Pipeline_contratto pipeline(rep, c, p, true, false);
        Margini_postazione(rep);
        QString errore;
        ok = rep.print(&errore);
        if (!ok && !errore.isEmpty())
            Mostra_messaggio(errore);
    }
    if (vuota > 0) {
        // The print has moved the buffer, so the line is found again by number. Packing brings the
        // record count back to zero, which is what the next print tests.
        b.Go(vuota);
        b.Delete();
        b.Commit();
        b.Pack();
    }
    return ok;
}

// Built at the first call and kept until the program ends, so references to its entries stay
// valid. The third text becomes part of a file name and may differ from the caption: "Ritiro"
// opens "Ritiro Mezzo".
const std::vector<Modulo_contratto> &Moduli_contratto()
{
    static const std::vector<Modulo_contratto> m = {
        {"PERMESSO", "Copia Conforme Permesso di Soggiorno", "Permesso di Soggiorno", false},
        {"CONSEGNA", "Consegna Prevista", "Consegna Prevista", true},
        {"TT2120", "Modello TT 2120", "Modello TT2120", true},
        {"TRATTAMENTO", "Trattamento dei dati", "Consenso Trattamento Dati", false},
        {"GARANZIA", "Certificato di Garanzia", "Certificato di Garanzia", true},
        {"RESPONSABILITA", "Responsabilità Civile", "Responsabilita Civile", false},
        {"RITIRO", "Ritiro", "Ritiro Mezzo", true},
    };
    return m;
}

QString Modello_allegato_contratto(const QString &nome)
{
    const QDir area(Sessione_corrente().Area_modelli);
    for (const QString &prefisso : {QStringLiteral("PER_"), QString()}) {
        const QString file =
            area.filePath(prefisso + QStringLiteral("Contratti Stampe - ") + nome + QStringLiteral(".RTM"));
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

// A missing template returns false without a message, and does so before the frame is checked; a
// template that fails to load is reported with its path.
bool Stampa_modulo_contratto(Contratto_vendita &c, const Modulo_contratto &m, const Posizioni_stampa_contratto &p)
{
    const QString file = Modello_allegato_contratto(QString::fromUtf8(m.nome));
    if (file.isEmpty())
        return false;
    if (m.telaio && p.telaio == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPrima di effettuare la stampa è necessario confermare il "
                                        "Contratto\ncon un Telaio assegnato. Si ricorda che è possibile confermare "
                                        "un\nContratto e richiamarlo automaticamente premendo il tasto funzione F11."));
        return false;
    }
    report::Report rep;
    QString errore;
    if (!rep.loadFromFile(file, &errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento del report di stampa.\n\n") + file);
        return false;
    }
    rep.templateFileName = file;
    Pipeline_contratto pipeline(rep, c, p, false, true);
    pipeline.Attiva_telaio(p);
    const bool ok = rep.print(&errore);
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    return ok;
}

void Disegna_stampa_contratto(Contratto_vendita &c, const QString &modulo, const Posizioni_stampa_contratto &p)
{
    if (modulo.trimmed().isEmpty())
        return;
    report::Report rep;
    if (!Prepara_stampa_documento(rep, modulo.trimmed(), false) || rep.templateFileName.trimmed().isEmpty())
        return;
    // The frame's pipeline on also without a frame (its blank record).
    Pipeline_contratto pipeline(rep, c, p, false, true);
    // The Tag is left alone because the contract print does not set it either.
    pipeline.Attiva_telaio(p, false);
    // The designer is modal, so the local report and pipelines last for the whole session.
    rep.showDesigner(true);
}

void Disegna_modulo_contratto(Contratto_vendita &c, const QString &file, const Posizioni_stampa_contratto &p)
{
    report::Report rep;
    if (!file.isEmpty()) {
        QString errore;
        // A template that cannot be loaded ends the call, so the designer does not open on an
        // empty layout in its place.
        if (!rep.loadFromFile(file, &errore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento del report di stampa.\n\n") + file);
            return;
        }
        rep.templateFileName = file;
    }
    Pipeline_contratto pipeline(rep, c, p, false, true);
    pipeline.Attiva_telaio(p);
    rep.showDesigner(true);
}

} // namespace vorn
