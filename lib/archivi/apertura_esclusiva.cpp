#include "lib/archivi/apertura_esclusiva.h"

#include "lib/archivi/archivi.h"
#include "platform/table/table_error.h"

namespace vorn {

namespace {

// Opens the table's file again, exclusive or shared, as s describes it.
void riapriTabella(Tabella &t, const std::filesystem::path &dbf, bool esclusiva,
                   const std::vector<std::filesystem::path> &indici, int ordine, uint32_t record, bool nascosti,
                   bool morbida)
{
    if (t.IsOpen())
        t.Close();
    Table::OpenOptions o;
    o.exclusive = esclusiva;
    o.fullCommit = t.CommitPieno();
    t.Open(dbf, indici, o);
    t.SetDeleted(nascosti);
    t.SetSoftSeek(morbida);
    if (ordine > 0 && ordine <= t.IndexCount())
        t.SetOrder(ordine);
    t.Go(record <= t.RecCount() ? record : 0);
}

} // namespace

Apertura_esclusiva::Apertura_esclusiva(const std::vector<Tabella *> &tabelle)
{
    for (Tabella *t : tabelle) {
        if (!t || !t->IsOpen() || t->Exclusive())
            continue;
        // What a reopening would lose: the caller keeps its table as it is.
        if (t->Encrypted() || t->FileLocked() || !t->QueryText().isEmpty() || t->Scoped() ||
            t->State() == TableState::Pending || t->State() == TableState::Appended) {
            Rilascia();
            return;
        }
        Stato s{.tabella = t,
                .indici = {},
                .ordine = t->IndexOrd(),
                .record = t->Eof() ? 0 : t->RecNo(),
                .nascosti = t->DeletedHidden(),
                .morbida = t->SoftSeek()};
        for (int n = 1; n <= t->IndexCount(); ++n)
            s.indici.emplace_back(t->IndexFile(n).toStdString());
        const std::filesystem::path dbf = t->FilePath();
        try {
            riapriTabella(*t, dbf, true, s.indici, s.ordine, s.record, s.nascosti, s.morbida);
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::InUse, TableError::Kind::Locked}))
                throw;
            // Open elsewhere: shared again, and the others with it.
            riapriTabella(*t, dbf, false, s.indici, s.ordine, s.record, s.nascosti, s.morbida);
            Rilascia();
            return;
        }
        m_riaperte.push_back(std::move(s));
    }
    m_presa = true;
}

Apertura_esclusiva::~Apertura_esclusiva()
{
    Rilascia();
}

bool Apertura_esclusiva::Rilascia()
{
    bool tutte = true;
    for (Stato &s : m_riaperte) {
        Tabella &t = *s.tabella;
        if (!Tabella_viva(&t) || !t.IsOpen())
            continue;
        const std::filesystem::path dbf = t.FilePath();
        const int ordine = t.IndexOrd();
        const uint32_t record = t.Eof() ? 0 : t.RecNo();
        try {
            riapriTabella(t, dbf, false, s.indici, ordine, record, t.DeletedHidden(), t.SoftSeek());
        } catch (const TableError &) {
            tutte = false; // left closed: the caller's next open reports it
        }
    }
    m_riaperte.clear();
    m_presa = false;
    return tutte;
}

} // namespace vorn
