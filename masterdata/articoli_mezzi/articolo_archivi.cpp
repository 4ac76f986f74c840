/*
 * Loads, checks, saves and deletes an article together with its companion records and its seven
 * side grids. Carica copies the records into a Dati_articolo as texts and the grid rows into work
 * tables, where PUNTA remembers the side row each came from. Salva_articolo takes the locks with
 * Blocca_tabelle, writes everything under one Registrazione journal, follows PUNTA back to the
 * side rows and rolls back on a table error. Elimina_articolo uses the same locks and journal.
 * Many helpers move the record position of the shared tables, so callers position again before
 * reading or writing.
 */
#include "masterdata/articoli_mezzi/articolo_archivi.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/ini/ini_file.h"
#include "platform/table/codepage.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace vorn {

namespace {

// The rows must stay in the order of Griglia_articolo: Griglia() and the vectors of side tables
// and work copies are indexed with the enum value. Each row names the work copy, the side table,
// the field holding the article's code, the index order that finds it, and the width of an
// optional extra text column. Customers are reached through order 2, the other grids through order
// 1.
const Descrizione_griglia kGriglie[kGriglie_articolo] = {
    {Griglia_articolo::Alternativi, "_GAARAL", "ARTALT", "ARTICOLO", 1, "DESC", 90},
    {Griglia_articolo::Componenti, "_GACOMP", "ARTCOM", "CODICEPRO", 1, "DESC", 90},
    {Griglia_articolo::Confezioni, "_GAARCF", "ARTCON", "ARTICOLO", 1, "DESC", 90},
    {Griglia_articolo::Fornitori, "_GAFOAL", "FORNALT", "ARTICOLO", 1, "DESC", 30},
    {Griglia_articolo::Traduzioni, "_ARTTRA", "ARTTRA", "ARTICOLO", 1, "", 0},
    {Griglia_articolo::Clienti, "_GACLAL", "CONDVEND", "ARTICOLO", 2, "DESC", 30},
    {Griglia_articolo::Aggiuntivi, "_ARTAGG", "ARTAGG", "CODICE", 1, "", 0},
};

QString Chiave20(const QString &codice)
{
    // Gives the index key its fixed length: "ab1" becomes "AB1" followed by 17 spaces, and a
    // longer code is cut to 20 characters.
    return codice.trimmed().toUpper().leftJustified(20, QLatin1Char(' '), true);
}

bool Stesso_codice(const Table &t, const char *campo, const QString &codice)
{
    // The whole code is compared, not the 20 characters of the key, so a longer code is not
    // mistaken for the one that shares its beginning.
    return t.GetTrimString(campo).toUpper() == codice.trimmed().toUpper();
}

// Seeks the first row of the code in the side table's order (exact match).
bool Posiziona(Table &t, int ordine, const QString &prefisso, const char *campo, const QString &codice)
{
    t.Refresh();
    t.SetOrder(ordine);
    // The soft seek stops at the next key when the code is missing, so the comparison below
    // decides whether it was found. On success the table stays in this order on the first row of
    // the code, and callers walk on with Skip until the code changes.
    t.SetSoftSeek(true);
    t.Seek(prefisso + Chiave20(codice));
    t.SetSoftSeek(false);
    return !t.Eof() && Stesso_codice(t, campo, codice);
}

QString Testo_campo(const Table &t, const DbfField &f)
{
    // Numbers and dates become the same texts the card edits, and Scrivi_campi reads them back by
    // field type. An invalid date gives an empty text, which is written back as a blank date, so
    // an empty field survives a load and a save.
    switch (f.type) {
    case 'N':
        return Decimale_o_vuoto(t.GetDouble(f.name));
    case 'D': {
        const QDate d = t.GetDate(f.name);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case 'M':
        return t.GetMemo(f.name).trimmed();
    default:
        return t.GetTrimString(f.name);
    }
}

void Leggi_campi(const Table &t, QHash<QString, QString> &valori)
{
    for (const DbfField &f : t.Fields())
        valori.insert(QString::fromLatin1(f.name), Testo_campo(t, f));
}

// Writes the texts of the fields the table has, by field type.
void Scrivi_campi(Table &t, const QHash<QString, QString> &valori, const QStringList &esclusi)
{
    for (auto it = valori.begin(); it != valori.end(); ++it) {
        if (esclusi.contains(it.key()))
            continue;
        const std::string nome = it.key().toStdString();
        const int n = t.FieldNum(nome);
        // Keys with no matching field are ignored, so the maps may carry values that belong to the
        // card alone.
        if (n <= 0)
            continue;
        switch (t.FieldType(n)) {
        case 'N':
            // An emptied number is stored as 0.
            t.ReplaceDouble(nome, it.value().trimmed().isEmpty() ? 0.0 : Stringa_in_numero(it.value()));
            break;
        case 'D': {
            const QDate d = QDate::fromString(it.value().trimmed(), QStringLiteral("dd.MM.yyyy"));
            if (d.isValid())
                t.ReplaceDate(nome, d);
            else
                t.ReplaceBlank(nome);
            break;
        }
        case 'M':
            t.ReplaceMemo(nome, it.value().trimmed());
            break;
        default:
            t.ReplaceString(nome, it.value());
        }
    }
}

// Tells whether a work row holds enough to be saved. Scrivi_griglie does not write the blank rows
// a grid may contain: an alternative needs its code, a supplier or customer both account numbers,
// a translation both language and first description.
bool Riga_viva(Griglia_articolo g, const Table &b)
{
    switch (g) {
    case Griglia_articolo::Alternativi:
        return !b.GetTrimString("CODICEALT").isEmpty();
    case Griglia_articolo::Componenti:
        return !b.GetTrimString("CODICECOM").isEmpty();
    case Griglia_articolo::Confezioni:
        return !b.GetTrimString("CODICECON").isEmpty();
    case Griglia_articolo::Fornitori:
    case Griglia_articolo::Clienti:
        return b.GetInteger("MMCC") > 0 && b.GetInteger("SSSS") > 0;
    case Griglia_articolo::Traduzioni:
        return !b.GetTrimString("CODLIN").isEmpty() && !b.GetTrimString("DESC1").isEmpty();
    case Griglia_articolo::Aggiuntivi:
        return !b.GetTrimString("CODAGG").isEmpty();
    }
    return false;
}

QString Nome_conto(Tabella *t, int mmcc, int ssss, const char *campo)
{
    if (!t || !t->IsOpen())
        return {};
    // A seek reads the index and the record from the disk.
    t->SetOrder(1);
    if (t->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
        return t->GetTrimString(campo);
    return {};
}

// The article record of a code in order 1 (exact match), 0 when none.
uint32_t Cerca_codice(Tabella &articoli, int ordine, const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return 0;
    // The index order is put back at the end, but the record position is not: after a search the
    // articles stand somewhere else, and the caller has to Go to its own record again.
    const int vecchio = articoli.IndexOrd();
    articoli.Refresh();
    articoli.SetOrder(ordine);
    uint32_t trovato = 0;
    const char *campo = ordine == ART_CODICEBAR ? "CODICEBAR" : "CODICE";
    if (articoli.Seek(Chiave20(codice)) && Stesso_codice(articoli, campo, codice))
        trovato = articoli.RecNo();
    articoli.SetOrder(vecchio);
    return trovato;
}

} // namespace

const Descrizione_griglia &Griglia(Griglia_articolo g)
{
    return kGriglie[int(g)];
}

// Reads the options from the ini file, first moving an old GESART.ini to its new name. The
// built-in captions are set before the file is opened, so a missing or unreadable file still
// returns usable options with the default flags.
Opzioni_articolo Leggi_opzioni_articolo(const QString &cartella_controlli, const QString &utente)
{
    Opzioni_articolo o;
    const QDir dir(cartella_controlli);
    QString file = dir.filePath(QStringLiteral("M_GESART.ini"));
    const QString vecchio = dir.filePath(QStringLiteral("GESART.ini"));
    if (QFile::exists(vecchio)) {
        // A move onto an existing M_GESART.ini fails: the older file is read.
        if (!QFile::rename(vecchio, file))
            file = vecchio;
    }
    IniFile ini;
    o.intestazioni_costi = {QStringLiteral("ultimo"),     QStringLiteral("medio ponderato"), QStringLiteral("ordinato"),
                            QStringLiteral("precedente"), QStringLiteral("lavorazione"),     QStringLiteral("altro")};
    for (char c = 'A'; c <= 'G'; ++c)
        o.intestazioni_note << QString(QLatin1Char(c));
    if (!QFile::exists(file) || !ini.load(file.toStdString()))
        return o;
    const QString imp = QStringLiteral("IMPOSTAZIONI");
    // The shared section gives the value and the user's own section overrides it when it has the
    // key. With LISTINIMOD=1 shared and LISTINIMOD=0 under the user, that user gets 0; a user
    // section without the key inherits the 1.
    auto chiave = [&](const char *k, int def) {
        int v = ini.readInteger(imp, QString::fromLatin1(k), def);
        if (!utente.isEmpty() && ini.hasKey(utente, QString::fromLatin1(k)))
            v = ini.readInteger(utente, QString::fromLatin1(k), v);
        return v;
    };
    o.listini_mod = chiave("LISTINIMOD", 0) == 1;
    o.costi_vis = chiave("COSTIVIS", 0) == 1;
    o.costi_mod = chiave("COSTIMOD", 0) == 1;
    o.progre_mod = chiave("PROGREMOD", 0) == 1;
    o.sconti_mod = chiave("SCONTIMOD", 0) == 1;
    o.ean_email = chiave("EANEMAIL", 0) == 1;
    // These three come from the shared section alone, so a user section cannot change them.
    // ABILITA is the opposite: it is read from the user's section only and stays false without a
    // user name.
    o.seammatt = ini.readInteger(imp, QStringLiteral("SEAMMATT"), 0) == 1;
    o.filtri_web = ini.readInteger(imp, QStringLiteral("FILTRIWEB"), 0) == 1;
    o.qta_campagna = ini.readInteger(imp, QStringLiteral("QTACAMPAGNA"), 0) == 1;
    o.abilita = !utente.isEmpty() && ini.readInteger(utente, QStringLiteral("ABILITA"), 0) == 1;
    o.listino_base = ini.readInteger(imp, QStringLiteral("LISTINOBASE"), 0);
    o.convendlis = ini.readInteger(imp, QStringLiteral("CONVENDLIS"), 1);
    // Price lists run from 1 to 30; anything else falls back to list 1, so the number can be used
    // to build a field name.
    if (o.convendlis < 1 || o.convendlis > 30)
        o.convendlis = 1;
    o.lisbase = ini.readInteger(imp, QStringLiteral("LISBASE"), 0);
    o.lismag = ini.readString(imp, QStringLiteral("LISMAG"));
    o.liszero = ini.readInteger(imp, QStringLiteral("LISZERO"), 0);
    o.aggdatalisdacos = ini.readInteger(imp, QStringLiteral("AGGDATALISDACOS"), 0);
    o.esclisric = ini.readString(QStringLiteral("VARIAZIONI_LISTINI"), QStringLiteral("ESCLISRIC"));
    const char *costi[] = {"COSTO_ULT", "COSTO_MED", "COSTO_ORD", "COSTO_PRE", "COSTO_LAV", "COSTO_ALT"};
    for (int i = 0; i < 6; ++i)
        o.intestazioni_costi[i] =
            ini.readString(QStringLiteral("INTESTAZIONI"), QString::fromLatin1(costi[i]), o.intestazioni_costi[i]);
    for (int i = 0; i < 7; ++i)
        o.intestazioni_note[i] = ini.readString(QStringLiteral("INTESTAZIONI"),
                                                QStringLiteral("NOTE_") + QChar(u'A' + i), o.intestazioni_note[i]);
    return o;
}

Impostazioni_magazzino Leggi_magazzino(Tabella &t)
{
    Impostazioni_magazzino m;
    t.Refresh();
    // Order 0 is the physical order, so GoTop reaches the first record, the one that holds the
    // settings. An empty table returns the defaults.
    t.SetOrder(0);
    t.GoTop();
    if (t.Eof())
        return m;
    // A field the table does not have reads as an empty text instead of raising an error, so the
    // "S" switches derived from it become false.
    auto s = [&t](const char *f) { return t.FieldNum(f) > 0 ? t.GetTrimString(f).toUpper() : QString(); };
    m.decimali = s("DECIMALI");
    m.gruusati = t.FieldNum("GRUUSATI") > 0 ? t.GetTrimString("GRUUSATI") : QString();
    m.t_scontri = s("T_SCONTRI");
    m.attchpro = s("ATTCHPRO");
    m.barre_pre = s("BARRE_PRE");
    m.barre_aut = s("BARRE_AUT");
    m.scorporo = s("SCORPORO") == QLatin1String("S");
    m.depositi = s("DEPOSITI") == QLatin1String("S");
    m.colori = s("COLORI") == QLatin1String("S");
    m.taglie = s("TAGLIE") == QLatin1String("S");
    m.lotti = s("GES_LOTTI") == QLatin1String("S");
    m.condisfor = s("CONDISFOR") == QLatin1String("S");
    if (t.FieldNum("IMPMANODO") > 0)
        m.impmanodo = int(std::trunc(t.GetDouble("IMPMANODO")));
    if (t.FieldNum("BARRE_LUN") > 0)
        m.barre_lun = t.GetInteger("BARRE_LUN");
    // The counter is read as text and converted to 64 bits, because a long bar-code number does
    // not fit an int. A text that is not a number gives 0.
    if (t.FieldNum("BARRE_CON") > 0)
        m.barre_con = t.GetString("BARRE_CON").trimmed().toLongLong();
    if (t.FieldNum("LISTINOP") > 0)
        m.listinop = t.GetInteger("LISTINOP");
    // The preferred list must be one of the seven kept in the article record itself.
    if (m.listinop < 1 || m.listinop > 7)
        m.listinop = 1;
    if (t.FieldNum("TIPOCOSTO") > 0)
        m.tipocosto = t.GetInteger("TIPOCOSTO");
    return m;
}

// --- tables ------------------------------------------------------------

Archivi_articolo::Archivi_articolo()
    : m_tabm2(std::make_shared<Tabella>(QStringLiteral("TABM2"))),
      m_articoli(std::make_shared<Tabella>(QStringLiteral("ARTICOLI"))),
      m_listini(std::make_shared<Tabella>(QStringLiteral("LISTINI"))),
      m_note(std::make_shared<Tabella>(QStringLiteral("ARTNOTE"))),
      m_depositi(std::make_shared<Tabella>(QStringLiteral("DEPOSITI"))),
      m_tab_mag(std::make_shared<Tabella>(QStringLiteral("TAB_MAG"))),
      m_clienti(std::make_shared<Tabella>(QStringLiteral("CLIENTI"))),
      m_fornitor(std::make_shared<Tabella>(QStringLiteral("FORNITOR"))),
      m_dbase(std::make_shared<Tabella>(QStringLiteral("ARTDBASE"))),
      m_filtri(std::make_shared<Tabella>(QStringLiteral("ARTFIL"))),
      m_formula(std::make_shared<Tabella>(QStringLiteral("_FORMULA")))
{
    // Side table and work copy are added in step, so index i means the same grid in both vectors
    // and in kGriglie.
    for (const Descrizione_griglia &g : kGriglie) {
        m_laterali.push_back(std::make_shared<Tabella>(QString::fromLatin1(g.tabella)));
        m_buffer.push_back(std::make_shared<Tabella>(QString::fromLatin1(g.buffer)));
    }
}

Archivi_articolo::~Archivi_articolo()
{
    Chiudi();
}

std::vector<std::shared_ptr<Tabella>> Archivi_articolo::Tutte() const
{
    std::vector<std::shared_ptr<Tabella>> v{m_tabm2,   m_articoli, m_listini,  m_note,  m_depositi,
                                            m_tab_mag, m_clienti,  m_fornitor, m_dbase, m_filtri};
    v.insert(v.end(), m_laterali.begin(), m_laterali.end());
    v.insert(v.end(), m_buffer.begin(), m_buffer.end());
    v.push_back(m_formula);
    return v;
}

Tabella *Archivi_articolo::tabella(const QString &nome)
{
    // The names of side tables and work copies are searched too, without regard to case. The
    // pointer belongs to this object; an unknown name gives null.
    for (const auto &t : Tutte())
        if (t->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

bool Archivi_articolo::Apri_con_catalogo(Tabella &t)
{
    return Apri_archivi(false, {&t}, {}, *m_tabm2, true);
}

// Opens the permanent tables first, then creates and opens a work copy for each grid. A failure
// inside the loop returns at once and leaves open what was opened before; Chiudi, which the
// destructor also runs, takes care of it.
bool Archivi_articolo::Apri()
{
    std::vector<Tabella *> tabelle{m_articoli.get(), m_listini.get(),  m_note.get(),  m_depositi.get(), m_tab_mag.get(),
                                   m_clienti.get(),  m_fornitor.get(), m_dbase.get(), m_filtri.get()};
    for (const auto &t : m_laterali)
        tabelle.push_back(t.get());
    if (!Apri_archivi(false, tabelle, {}, *m_tabm2, true))
        return false;
    for (size_t i = 0; i < m_buffer.size(); ++i) {
        const Descrizione_griglia &g = kGriglie[i];
        // _FORMULA comes after the alternative suppliers' copy.
        if (g.griglia == Griglia_articolo::Traduzioni &&
            (!Crea_tabella_lavoro(*m_formula, {.cartella = Sessione_corrente().Area_comune_2,
                                               .file = QStringLiteral("_FORMULA.DBF"),
                                               .nomi = {QStringLiteral("PRODOTTO"), QStringLiteral("DESC"),
                                                        QStringLiteral("PESO"), QStringLiteral("QTA")},
                                               .tipi = {'C', 'C', 'N', 'N'},
                                               .larghezze = {20, 90, 13, 13},
                                               .decimali = {0, 0, 3, 3}}) ||
             !Apri_file_tabella(*m_formula, true, QStringLiteral("_FORMULA.DBF"), {}, Sessione_corrente().Area_comune_2,
                                true)))
            return false;
        QStringList nomi;
        std::vector<char> tipi;
        std::vector<int> larghezze, decimali;
        // An empty extra name means that the grid has no added text column, as for translations
        // and additional codes. The four lists describe the same columns and must grow together,
        // one entry each per column.
        if (*g.extra) {
            nomi << QString::fromLatin1(g.extra);
            tipi.push_back('C');
            larghezze.push_back(g.larghezza_extra);
            decimali.push_back(0);
        }
        if (g.griglia == Griglia_articolo::Alternativi) {
            nomi << QStringLiteral("GIACENZA") << QStringLiteral("PREZZO") << QStringLiteral("COSTO");
            tipi.insert(tipi.end(), {'N', 'N', 'N'});
            larghezze.insert(larghezze.end(), {13, 15, 15});
            decimali.insert(decimali.end(), {3, 4, 4});
        } else if (g.griglia == Griglia_articolo::Clienti) {
            // Shown only: the customer's list and the variation from the card's list.
            nomi << QStringLiteral("LISTINO") << QStringLiteral("VARPERC") << QStringLiteral("VARIMP");
            tipi.insert(tipi.end(), {'N', 'N', 'N'});
            larghezze.insert(larghezze.end(), {2, 12, 15});
            decimali.insert(decimali.end(), {0, 2, 4});
        }
        const QString file = QString::fromLatin1(g.buffer) + QStringLiteral(".DBF");
        // Side table and work copy are both passed, since the copy has to take the side rows in
        // Carica. The side tables are already open at this point, and the new file is then opened
        // from the same common folder.
        if (!Crea_tabella_lavoro_punta(*m_laterali[i], *m_buffer[i],
                                       {.cartella = Sessione_corrente().Area_comune_2,
                                        .file = file,
                                        .nomi = nomi,
                                        .tipi = tipi,
                                        .larghezze = larghezze,
                                        .decimali = decimali}) ||
            !Apri_file_tabella(*m_buffer[i], true, file, {}, Sessione_corrente().Area_comune_2, true))
            return false;
    }
    return true;
}

void Archivi_articolo::Chiudi()
{
    // The try block sits inside the loop so that one broken table does not keep the following ones
    // open.
    for (const auto &t : Tutte())
        try {
            if (t->IsOpen())
                t->Close();
        } catch (const TableError &) {
            // A table left broken by a failed write: closing it is all that is left to do.
        }
}

void Archivi_articolo::Sblocca_tabelle(bool anche_record)
{
    // A table whose last write failed keeps failing: the others are
    // released all the same.
    auto sblocca = [](Tabella &t) {
        try {
            if (t.IsOpen())
                t.Unlock(0);
        } catch (const TableError &) {
        }
    };
    // With anche_record false the locks on the article and its companions stay, so the card can go
    // on being edited after a save. True gives up those as well and is used when the card is
    // cleared.
    if (anche_record)
        for (Tabella *t :
             {m_articoli.get(), m_listini.get(), m_note.get(), m_depositi.get(), m_dbase.get(), m_filtri.get()})
            sblocca(*t);
    for (const auto &t : m_laterali)
        sblocca(*t);
    sblocca(*m_tab_mag);
}

bool Archivi_articolo::Blocca_tabelle()
{
    // The locks are taken in a fixed sequence and the chain stops at the first refusal. Two
    // stations saving together therefore compete for the same first table instead of each holding
    // what the other needs. On failure everything taken here is released before returning false.
    auto tabella = [this](Griglia_articolo g) { return Blocca_tabella(*m_laterali[size_t(g)]); };
    bool ok = tabella(Griglia_articolo::Alternativi) && tabella(Griglia_articolo::Componenti) &&
              tabella(Griglia_articolo::Confezioni) && tabella(Griglia_articolo::Fornitori) &&
              tabella(Griglia_articolo::Traduzioni);
    if (ok) {
        m_tab_mag->Refresh();
        // Record 1 holds the settings and the bar-code counter: an empty
        // table gets it, or no save could take its lock.
        if (m_tab_mag->RecCount() == 0 && m_tab_mag->Flock()) {
            m_tab_mag->AppendBlank();
            m_tab_mag->Commit();
            m_tab_mag->Unlock(0);
        }
        // This record lock is what keeps two saves apart: the duplicate check of a new code and
        // the bar-code counter in Salva_articolo rely on it.
        ok = Blocca_record(*m_tab_mag, 1);
    }
    // ARTAGG is written without a table lock: the locks above already keep
    // two saves apart.
    ok = ok && tabella(Griglia_articolo::Clienti);
    if (!ok)
        Sblocca_tabelle(false);
    return ok;
}

void Archivi_articolo::Azzera()
{
    // Clearing the card drops its record locks, empties the work copies and returns articles,
    // lists and deposits to order 1, so nothing of the previous article remains in the grids.
    Sblocca_tabelle(true);
    for (const auto &b : m_buffer)
        if (b->IsOpen() && b->RecCount() > 0)
            b->Zap();
    if (m_formula->IsOpen() && m_formula->RecCount() > 0)
        m_formula->Zap();
    for (Tabella *t : {m_articoli.get(), m_listini.get(), m_depositi.get()})
        if (t->IsOpen()) {
            t->Refresh();
            t->SetOrder(1);
        }
}

// Loads the article at the given record into s, replacing what it held, and fills the work copies
// of the grids. With blocca it also tries to lock the article and each companion found. A refused
// lock does not stop the load: the data are complete and the result is false, leaving the caller
// to decide.
bool Archivi_articolo::Carica(uint32_t record, bool blocca, Dati_articolo &s)
{
    m_listini_caricati.clear();
    s = Dati_articolo{};
    s.nuovo = false;
    s.rec_articolo = record;
    bool tutti = true;
    Tabella &a = *m_articoli;
    a.Refresh();
    a.Go(record);
    Leggi_campi(a, s.articolo);
    for (const QString &c : {QStringLiteral("CODICESOS"), QStringLiteral("CLASCONTI"), QStringLiteral("ZFORN")})
        s.articolo[c] = s.articolo.value(c).toUpper();
    // The values as loaded are kept beside the editable ones. The save compares them to tell
    // whether the bar code or the last cost changed, and to decide which modification date to
    // write.
    s.codicebar_caricato = a.GetString("CODICEBAR");
    s.datamod_caricata = s.articolo.value(QStringLiteral("DATAMOD"));
    s.costo_caricato = a.GetDouble("COSTO_ULT");
    const QString codice = s.Codice();
    // Loads one companion record. When it is missing, its record number stays 0, which
    // Scrivi_compagno later takes as a request to append. An empty field list means every field
    // except CODICE and TIPO, which the save sets by itself.
    auto compagno = [&](Tabella &t, const QString &prefisso, uint32_t &rec, QHash<QString, QString> &valori,
                        const QStringList &campi) {
        if (!Posiziona(t, 1, prefisso, "CODICE", codice))
            return;
        rec = t.RecNo();
        QHash<QString, QString> tutti_campi;
        Leggi_campi(t, tutti_campi);
        for (const QString &c : campi)
            valori.insert(c, tutti_campi.value(c));
        if (campi.isEmpty())
            for (auto it = tutti_campi.begin(); it != tutti_campi.end(); ++it)
                if (it.key() != QLatin1String("CODICE") && it.key() != QLatin1String("TIPO"))
                    valori.insert(it.key(), it.value());
        if (blocca && !t.Rlock(rec))
            tutti = false;
    };
    // The deposits row only where the warehouse keeps stock by deposit,
    // colour or size: no lock is asked for it otherwise.
    if (const Impostazioni_magazzino m = Leggi_magazzino(*m_tab_mag); m.depositi || m.colori || m.taglie)
        compagno(*m_depositi, QStringLiteral("A"), s.rec_depositi, s.depositi, {});
    compagno(*m_listini, {}, s.rec_listini, s.listini, {});
    compagno(*m_note, {}, s.rec_note, s.note, {});
    compagno(*m_dbase, {}, s.rec_dbase, s.dbase, {});
    {
        // The packed field is taken out of the map and replaced by one numbered key per code, from
        // FRASI1 to FRASI7. Spacchetta_codici returns the requested count even for an empty text,
        // so the fixed indexes below are valid for an article with no record here.
        const QStringList frasi = Spacchetta_codici(s.dbase.take(QStringLiteral("FRASI")), 7, 3);
        const QStringList consigli = Spacchetta_codici(s.dbase.take(QStringLiteral("CONSIGLI")), 7, 3);
        const QStringList simboli = Spacchetta_codici(s.dbase.take(QStringLiteral("SIMBOLI")), 2, 2);
        for (int i = 0; i < 7; ++i) {
            s.dbase.insert(QStringLiteral("FRASI") + QString::number(i + 1), frasi[i]);
            s.dbase.insert(QStringLiteral("CONSIGLI") + QString::number(i + 1), consigli[i]);
        }
        for (int i = 0; i < 2; ++i)
            s.dbase.insert(QStringLiteral("SIMBOLI") + QString::number(i + 1), simboli[i]);
    }
    compagno(*m_filtri, {}, s.rec_filtri, s.filtri, {});
    if (blocca && !a.Rlock(record))
        tutti = false;

    // Work copies of the side grids.
    for (size_t i = 0; i < m_buffer.size(); ++i) {
        const Descrizione_griglia &g = kGriglie[i];
        Tabella &lat = *m_laterali[i];
        Tabella &buf = *m_buffer[i];
        if (buf.RecCount() > 0)
            buf.Zap();
        // Posiziona leaves the side table on the first row of the article in the grid's order; the
        // loop depends on that order to find the remaining rows next to each other. With no rows
        // the work copy simply stays empty.
        if (!Posiziona(lat, g.ordine, {}, g.campo, codice))
            continue;
        // One plan for the grid's rows: each goes into a blank row.
        const Copia_riga_documento piano(buf, lat);
        while (!lat.Eof() && Stesso_codice(lat, g.campo, codice)) {
            Togli_messaggio_in_coda(); // input typed meanwhile is lost
            buf.AppendBlank();
            piano.Copia(buf, lat);
            // PUNTA links the work row to its side record. On saving, a positive value updates or
            // deletes that record, while 0 marks a row typed in the card.
            buf.ReplaceLong("PUNTA", lat.RecNo());
            switch (g.griglia) {
            case Griglia_articolo::Alternativi:
            case Griglia_articolo::Componenti:
            case Griglia_articolo::Confezioni: {
                const char *campo = g.griglia == Griglia_articolo::Alternativi  ? "CODICEALT"
                                    : g.griglia == Griglia_articolo::Componenti ? "CODICECOM"
                                                                                : "CODICECON";
                const QString altro = lat.GetTrimString(campo);
                // The article table itself is used to look up the other article, so its order is
                // saved and restored here. Its position is not, which is why the function ends by
                // going back to the loaded record. If the other code does not exist, the added
                // columns stay blank.
                const int ordine = a.IndexOrd();
                a.SetOrder(1);
                if (a.Seek(Chiave20(altro)) && Stesso_codice(a, "CODICE", altro)) {
                    buf.ReplaceString("DESC", a.GetTrimString("DESC"));
                    if (g.griglia == Griglia_articolo::Alternativi) {
                        buf.ReplaceDouble("GIACENZA", a.GetDouble("GIACENZA"));
                        buf.ReplaceDouble("PREZZO", a.GetDouble("PREZZO_1"));
                        buf.ReplaceDouble("COSTO", a.GetDouble("COSTO_ULT"));
                    }
                }
                a.SetOrder(ordine);
                break;
            }
            case Griglia_articolo::Fornitori:
                buf.ReplaceString(
                    "DESC", Nome_conto(m_fornitor.get(), lat.GetInteger("MMCC"), lat.GetInteger("SSSS"), "RAG_SOC"));
                break;
            case Griglia_articolo::Clienti: {
                // The customer's price list is read with its name, for the
                // variation columns computed right after the load.
                const int mmcc = lat.GetInteger("MMCC"), ssss = lat.GetInteger("SSSS");
                Tabella &c = *m_clienti;
                if (c.IsOpen()) {
                    c.SetOrder(1);
                    const bool trovato = c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
                    buf.ReplaceString("DESC", trovato ? c.GetTrimString("RAG_SOC") : QString());
                    // The list number is remembered per customer so that Variazioni_condizioni
                    // need not seek it again. A customer not found is stored as 0, which that
                    // function turns into list 1.
                    if (mmcc > 0 && ssss > 0)
                        m_listini_caricati[{mmcc, ssss}] =
                            trovato && c.FieldNum("LISTINO") > 0 ? c.GetInteger("LISTINO") : 0;
                } else {
                    buf.ReplaceString("DESC", QString());
                }
                break;
            }
            default:
                break;
            }
            buf.Commit();
            lat.Skip(1);
        }
    }
    a.Go(record);
    return tutti;
}

QString Quantita_q3(double v)
{
    return Numero_picture(v, QStringLiteral("@ZE 999.999.999,999"), 3);
}

QString Numero_picture(double v, const QString &picture, int decimali)
{
    // The trailing zeros of the decimals are removed after formatting, so the picture fixes the
    // greatest number of decimals, not the number shown.
    return Senza_zeri_decimali(Formatta_picture(v, {.picture = picture, .decimali = decimali}).trimmed());
}

// Recomputes the list number and the two variation columns of each customer condition, measured
// against the given reference price. Known list numbers can be passed in and are copied; others
// are read once per customer. The result says whether a row was written, and the work table is
// left on another record.
bool Variazioni_condizioni(Tabella &buffer, Tabella *clienti, double riferimento, const Listini_clienti *noti)
{
    // One price list per customer, read once; rows whose columns already
    // hold the figures are not written again.
    Listini_clienti listini = noti ? *noti : Listini_clienti{};
    const bool con_clienti = clienti && clienti->IsOpen();
    if (con_clienti) {
        clienti->Refresh();
        clienti->SetOrder(1);
    }
    bool scritto = false;
    for (uint32_t r = 1; r <= buffer.RecCount(); ++r) {
        buffer.Go(r);
        if (buffer.IsDeleted())
            continue;
        const int mmcc = buffer.GetInteger("MMCC"), ssss = buffer.GetInteger("SSSS");
        int listino = 0;
        if (mmcc > 0 && ssss > 0 && con_clienti) {
            const auto noto = listini.find({mmcc, ssss});
            if (noto != listini.end()) {
                listino = noto->second;
            } else {
                if (clienti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                    clienti->FieldNum("LISTINO") > 0)
                    listino = clienti->GetInteger("LISTINO");
                listini[{mmcc, ssss}] = listino;
            }
        }
        // A list outside 1 to 30, including the 0 of an unknown customer, is treated as list 1.
        if (listino < 1 || listino > 30)
            listino = 1;
        const double c = Applica_percentuali(QStringLiteral("-"), 4, buffer.GetDouble("PREZZO"),
                                             buffer.GetDouble("SCONTO1"), buffer.GetDouble("SCONTO2"), 0);
        double v = 0, d = 0;
        if (riferimento > 0 && c > 0) {
            // The increase is measured on the condition price.
            v = riferimento > c ? c / riferimento * 100 - 100 : riferimento < c ? 100 - riferimento / c * 100 : 0;
            d = Arrotonda(4, c - riferimento);
        }
        v = Arrotonda(2, v);
        // Both figures are already rounded to the decimals of their columns, so they can be
        // compared directly with the stored ones.
        if (buffer.GetInteger("LISTINO") == listino && buffer.GetDouble("VARPERC") == v &&
            buffer.GetDouble("VARIMP") == d)
            continue;
        buffer.ReplaceLong("LISTINO", listino);
        buffer.ReplaceDouble("VARPERC", v);
        buffer.ReplaceDouble("VARIMP", d);
        buffer.Commit();
        scritto = true;
    }
    return scritto;
}

// Adds up the cost and quantity of the live component rows and, if asked, finds their highest
// level. A positive fattore divides each quantity first: 5 with a factor of 10 counts as 0.5. The
// scan moves the work table, so a caller showing the grid has to restore its own position.
void Archivi_articolo::Totali_componenti(double fattore, double &costo, double &quantita, int *livello) const
{
    costo = 0;
    quantita = 0;
    if (livello)
        *livello = 0;
    Tabella &b = *m_buffer[size_t(Griglia_articolo::Componenti)];
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        double q = b.GetDouble("QTACOM");
        if (fattore > 0)
            q /= fattore;
        // Each row's cost is rounded to 2 decimals before it is added: a cost of 1.333 for 2
        // pieces adds 2.67, not 2.666. The total therefore equals the sum of the rounded rows. The
        // divided quantity is used here unrounded; only its running total is rounded, to 3
        // decimals.
        costo = Arrotonda(2, costo + Arrotonda(2, b.GetDouble("COSTOCOM") * q));
        quantita = Arrotonda(3, quantita + q);
        if (livello)
            *livello = std::max(*livello, b.GetInteger("LIVELLOCOM"));
    }
}

// Joins codes into one text with fixed positions, each padded or cut to the width: "a1" and "B22"
// with width 3 give "A1 -B22". An empty code still takes its spaces, so the codes after it keep
// their places.
QString Impacca_codici(const QStringList &codici, int larghezza)
{
    QStringList parti;
    for (const QString &c : codici)
        parti << c.trimmed().toUpper().left(larghezza).leftJustified(larghezza, QLatin1Char(' '));
    return parti.join(QLatin1Char('-'));
}

QStringList Spacchetta_codici(const QString &testo, int quanti, int larghezza)
{
    QStringList codici;
    // The step is one more than the width because of the dash. In "A1 -B22" with width 3 the codes
    // start at 0 and 4. Positions past the end of the text give empty strings, so the list has the
    // requested number of entries whatever the text's length.
    for (int i = 0; i < quanti; ++i)
        codici << testo.mid(i * (larghezza + 1), larghezza).trimmed();
    return codici;
}

// --- checks ------------------------------------------------------------

Esito_controllo Controlla_articolo(Archivi_articolo &a, const Dati_articolo &s, const Impostazioni_magazzino &m)
{
    // The checks stop at the first failure and return its message, the card page and the name of
    // the control to focus. An empty result means that the article passed. Codes and descriptions
    // are tested for leading spaces before any trimming.
    const QString dati = QStringLiteral("dati");
    auto v = [&s](const char *campo) { return s.articolo.value(QString::fromLatin1(campo)); };
    const QString codice = s.Codice();
    const QString codice_t = codice.trimmed();
    if (codice_t.isEmpty())
        return {QStringLiteral("ATTENZIONE ! Inserire il codice"), dati, QStringLiteral("ED_CODICE")};
    if (codice.startsWith(QLatin1Char(' ')))
        return {QStringLiteral("ATTENZIONE ! Il codice non può contenere spazi all'inizio"), dati,
                QStringLiteral("ED_CODICE")};
    // The code's first two characters are padded and enclosed in bars, so they can match only a
    // whole entry of the list: ".1ABC" is refused, while "." alone or ".X" passes. Without the
    // bars a fragment such as "1|" would match too.
    const QString prefisso = codice_t.left(2).leftJustified(2, QLatin1Char(' '));
    if (QStringLiteral("|.1|.2|.3|.4|.5|.6|.7|.8|.9|").contains(QLatin1Char('|') + prefisso + QLatin1Char('|')))
        return {QStringLiteral("ATTENZIONE !\n\nIl codice inizia con un valore che è utilizzato dalla procedura\n"
                               "per identificare operazioni particolari come :\n\n.1  selezione costo\n"
                               ".2  articolo libero\n.3  riga di commento\n.4  spese bancarie\n"
                               ".5  selezione altro costo\n.6  libero\n.7  eco contributo\n.8  buoni e resi\n"
                               ".9  libero\n\nIl codice non può essere confermato."),
                dati, QStringLiteral("ED_CODICE")};
    // The setting fixes the exact length of the codes when it is between 1 and 20; with 13, a code
    // of 12 characters is refused. Zero or a value outside the range leaves the length free.
    if (m.impmanodo >= 1 && m.impmanodo <= 20 && codice_t.size() != m.impmanodo)
        return {QStringLiteral("ATTENZIONE ! La lunghezza del codice è errata. (Lunghezza = ") +
                    Arrotonda_testo(0, m.impmanodo) + QStringLiteral(" caratteri)"),
                dati, QStringLiteral("ED_CODICE")};
    const QString desc = v("DESC");
    if (desc.trimmed().isEmpty())
        return {QStringLiteral("ATTENZIONE ! Inserire la descrizione"), dati, QStringLiteral("ED_DESC")};
    if (desc.startsWith(QLatin1Char(' ')))
        return {QStringLiteral("ATTENZIONE ! La descrizione non può contenere spazi all'inizio"), dati,
                QStringLiteral("ED_DESC")};
    const QString um = v("UNITA_MISU").leftJustified(2, QLatin1Char(' ')).toUpper();
    if (QStringLiteral("|SM|OM|IM|").contains(QLatin1Char('|') + um + QLatin1Char('|')))
        return {QStringLiteral("ATTENZIONE ! Unità di misura non selezionabile."), dati,
                QStringLiteral("ED_UNITA_MISU")};
    // This early answer spares the user a failed save. It is given without locks, so
    // Salva_articolo repeats the search once it holds them.
    if (s.nuovo && Cerca_codice(a.articoli(), ART_CODICE, codice_t) > 0)
        return {QStringLiteral("ATTENZIONE ! Codice Articolo già presente in archivio. Articolo non confermato"), dati,
                QStringLiteral("ED_CODICE")};
    return {};
}

Esito_controllo Controlla_vendita(const Dati_articolo &s, const Impostazioni_magazzino &m, bool listini_abilitati)
{
    const QString dati = QStringLiteral("dati");
    auto v = [&s](const char *campo) { return s.articolo.value(QString::fromLatin1(campo)); };
    if (m.t_scontri.contains(QLatin1String("SE")) && v("ALIQUOTA").trimmed().isEmpty())
        return {QStringLiteral("ATTENZIONE ! Inserire il Codice Iva"), dati, QStringLiteral("ED_ALIQUOTA")};
    if (m.t_scontri.contains(QLatin1String("PE")) && Stringa_in_numero(v("IMPPUNTO")) == 0)
        return {QStringLiteral("ATTENZIONE ! Specificare l'importo per punto"), dati, QStringLiteral("AE_IMPPUNTO")};
    // Lists 1 to 7 are fields of the article and 8 to 30 fields of the companion record, so the
    // list number chooses the map.
    auto listino = [&s](const char *campo, int n) {
        const QString nome = QString::fromLatin1(campo) + QString::number(n);
        return n <= 7 ? s.articolo.value(nome) : s.listini.value(nome);
    };
    if (m.attchpro == QLatin1String("S") && Stringa_in_numero(v("PROVVI_AGE")) == 0)
        return {QStringLiteral("ATTENZIONE ! Inserire la % Provvigione Agente"), dati, QStringLiteral("AE_PROVVI_AGE")};
    if ((m.attchpro == QLatin1String("L") || m.attchpro == QLatin1String("F")) && listini_abilitati)
        for (int n = 1; n <= 30; ++n) {
            // A list without a price needs no commission, so it is passed over. For the others "L"
            // asks for a positive percentage and "F" for a positive band, and the control named in
            // the result carries the list number.
            if (Stringa_in_numero(listino("PREZZO_", n)) == 0)
                continue;
            if (m.attchpro == QLatin1String("L") && Stringa_in_numero(listino("PROV_", n)) <= 0)
                return {QStringLiteral("ATTENZIONE ! Inserire la % Provvigione Agente sul Listino n° ") +
                            QString::number(n),
                        QStringLiteral("listini"), QStringLiteral("AE_PROV_") + QString::number(n)};
            if (m.attchpro == QLatin1String("F") && Stringa_in_intero(listino("FASCIA", n)) <= 0)
                return {QStringLiteral("ATTENZIONE ! Inserire la Fascia Provvigione Agente sul Listino n° ") +
                            QString::number(n),
                        QStringLiteral("listini"), QStringLiteral("CB_FASCIA") + QString::number(n)};
        }
    return {};
}

bool Domande_codice_barre(Archivi_articolo &a, const Dati_articolo &s, const Impostazioni_magazzino &m)
{
    const QString c = s.articolo.value(QStringLiteral("CODICEBAR")).trimmed();
    if (c.isEmpty())
        return true;
    QString codice;
    const uint32_t altro = Cerca_codice(a.articoli(), ART_CODICEBAR, c);
    // Finding the article's own record is not a duplicate, unless the card is being saved as a new
    // article. The search and the Go below leave the articles on another record.
    if (altro > 0 && (s.nuovo || altro != s.rec_articolo)) {
        a.articoli().Go(altro);
        codice = a.articoli().GetTrimString("CODICE");
    }
    return Domande_codice_barre_digitato(c, m.barre_lun, codice);
}

// Accepts a formula whose quantities add up to a power of ten: 0.25 and 0.75 make 1000 thousandths
// and pass, while 0.9 makes 900 and does not. Rows deleted or marked as removed are not counted,
// and a total of zero, as with no components, is accepted.
bool Formula_componenti_corretta(Tabella &b)
{
    double t = 0;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        // Each quantity becomes a whole number of thousandths before adding, so the total can be
        // compared exactly with the powers of ten.
        t += Arrotonda(0, b.GetDouble("QTACOM") * 1000);
    }
    const int64_t totale = int64_t(std::llround(t));
    if (totale == 0)
        return true;
    for (int64_t p = 1; p <= 100000000; p *= 10)
        if (totale == p)
            return true;
    return false;
}

// --- bar codes ---------------------------------------------------------

std::optional<Codice_generato> Genera_codice_barre_tabella(const QString &prefisso, int lunghezza, int64_t contatore,
                                                           Tabella &articoli)
{
    // The generator proposes candidates and this function answers whether an article already has
    // the code. It searches through the bar-code index, so the record position of the articles
    // changes.
    return Genera_codice_barre(prefisso, lunghezza, contatore, [&articoli](const QString &c) {
        Togli_messaggio_in_coda(); // input typed meanwhile is lost
        return Cerca_codice(articoli, ART_CODICEBAR, c) > 0;
    });
}

// --- save --------------------------------------------------------------

namespace {

void Scrivi_log_ean(const Dati_articolo &s)
{
    // Only a real change is worth logging: both codes must be present and differ apart from case
    // and outer spaces. A first bar code or a removed one is not recorded.
    const QString nuovo = s.articolo.value(QStringLiteral("CODICEBAR"));
    if (s.codicebar_caricato.trimmed().isEmpty() || nuovo.trimmed().isEmpty() ||
        s.codicebar_caricato.trimmed().toUpper() == nuovo.trimmed().toUpper())
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole aggiornare la \"Tabella Variazione Codici EAN\" per "
                                       "un successivo\ninvio Email di comunicazione ai Clienti ?"),
                        QStringLiteral(" Articoli "), 36) != 6)
        return;
    Tabella log(QStringLiteral("_EANMOD"));
    try {
        log.Apri_in(Sessione_corrente().Area_2, QStringLiteral("_EANMOD.DBF"), {}, false, false);
        log.AppendBlank();
        log.ReplaceString("CODICE", s.Codice());
        log.ReplaceString("DESC", s.articolo.value(QStringLiteral("DESC")));
        log.ReplaceString("EANOLD", s.codicebar_caricato);
        log.ReplaceString("EANNEW", nuovo);
        log.ReplaceDate("DATA", Oggi());
        log.Commit();
        log.Unlock(0);
        log.Close();
    } catch (const TableError &) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile aggiornare il file delle \"Variazione "
                                        "dei Codici EAN\"\n\nUn altro Utente sta utilizzando il file in esclusivo."));
    }
}

// One companion record: the held one or a new one with CODICE (and TIPO).
void Scrivi_compagno(Registrazione &reg, Tabella &t, uint32_t &rec, const QString &codice, const QString &tipo,
                     const QHash<QString, QString> &valori, bool nuovo)
{
    // Updates the companion record or appends one, and hands its number back through rec. For a
    // new article the number held in rec is ignored, so the companions of the article it was
    // loaded from are not overwritten. The journal is told before any field is changed, since that
    // is the state a rollback has to restore.
    t.Refresh();
    if (nuovo || rec == 0) {
        reg.Accoda(t);
        if (!tipo.isEmpty())
            t.ReplaceString("TIPO", tipo);
        t.ReplaceString("CODICE", codice);
    } else {
        t.Go(rec);
        reg.Prima_di_modificare(t);
    }
    Scrivi_campi(t, valori, {QStringLiteral("CODICE"), QStringLiteral("TIPO")});
    t.Commit();
    rec = t.RecNo();
}

void Scrivi_griglie(Registrazione &reg, Archivi_articolo &a, const QString &codice, bool esistente)
{
    // Carries the grids back to their side tables. A live row updates the record named by PUNTA or
    // is appended; a removed row deletes that record. The work rows are reached by record number,
    // up to the count taken before the loop.
    for (const Descrizione_griglia &g : kGriglie) {
        Tabella &buf = a.buffer(g.griglia);
        Tabella &lat = a.laterale(g.griglia);
        lat.Refresh();
        const bool vedi = buf.DeletedHidden();
        // Deleted work rows must be visible here, because they are the ones whose side records
        // have to be deleted. The previous setting is restored after the grid is done.
        buf.SetDeleted(false);
        const uint32_t n = buf.RecCount();
        for (uint32_t r = 1; r <= n; ++r) {
            Togli_messaggio_in_coda(); // input typed meanwhile is lost
            buf.Go(r);
            const uint32_t punta = uint32_t(std::max(0, buf.GetInteger("PUNTA")));
            const bool tolta = buf.IsDeleted() || buf.GetInteger("ELIMINATO") == 1;
            if (!tolta && Riga_viva(g.griglia, buf)) {
                // The article's code is put into the row just before it is copied, so rows typed
                // before the code was final also end up under the right article.
                buf.ReplaceString(g.campo, codice);
                buf.Commit();
                if (punta > 0 && esistente && punta <= lat.RecCount()) {
                    lat.Go(punta);
                    reg.Prima_di_modificare(lat);
                } else {
                    reg.Accoda(lat);
                }
                Copia_record(lat, buf);
                // The new record number is stored at once, so that a second save from the same
                // card updates this side row instead of appending a duplicate.
                buf.ReplaceLong("PUNTA", lat.RecNo());
                buf.Commit();
            } else if (tolta && punta > 0 && punta <= lat.RecCount()) {
                lat.Go(punta);
                if (!lat.IsDeleted()) {
                    reg.Prima_di_modificare(lat);
                    lat.Delete();
                    lat.Commit();
                }
            }
        }
        buf.SetDeleted(vedi);
    }
}

} // namespace

// Saves the card in a fixed sequence: locks, second duplicate check, bar code, journal, records,
// grids, end of journal, release. It returns false when something stops it; fine_lavoro is set
// only when the bar-code counter cannot be written. The bloccate callback runs once, as soon as
// the locks are held. Record locks on the card survive the call.
bool Salva_articolo(Archivi_articolo &a, Dati_articolo &s, const Opzioni_articolo &o, bool *fine_lavoro,
                    const std::function<void()> &bloccate)
{
    if (!a.Blocca_tabelle())
        return false;
    if (bloccate)
        bloccate();
    const Impostazioni_magazzino m = Leggi_magazzino(a.tab_mag());
    const QString codice = s.Codice();
    // Checked again under the warehouse lock that every save holds.
    if (s.nuovo && Cerca_codice(a.articoli(), ART_CODICE, codice) > 0) {
        // The locks are released before the message, so other stations do not wait for the user to
        // close it.
        a.Sblocca_tabelle(false);
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Codice Articolo già presente in archivio. Articolo non confermato"));
        return false;
    }
    // The positions left for the counter after the prefix: a length of 13 with a prefix of 7
    // leaves 6. A prefix as long as the whole code, or longer, leaves none, and the automatic
    // numbering is skipped.
    const int libere = m.barre_lun - int(m.barre_pre.size());
    if (s.nuovo && s.articolo.value(QStringLiteral("CODICEBAR")).trimmed().isEmpty() &&
        m.barre_aut == QLatin1String("S") && libere >= 1 && libere <= 20) {
        // Two separate try blocks, because the outcomes differ: a failed search for a free number
        // leaves the card open for another attempt, while a failure on the settings table also
        // raises fine_lavoro.
        std::optional<Codice_generato> nuovo;
        try {
            nuovo = Genera_codice_barre_tabella(m.barre_pre, m.barre_lun, m.barre_con, a.articoli());
        } catch (const TableError &e) {
            // The articles could not be searched: the save stops, the card stays.
            a.Sblocca_tabelle(false);
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo non salvato: nessuna modifica registrata.\n\n") +
                             QString::fromStdString(e.what()));
            return false;
        }
        try {
            // Running out of numbers does not stop the save: the user is told and the article is
            // stored without a bar code.
            if (!nuovo) {
                Mostra_messaggio(QStringLiteral(
                    "ATTENZIONE ! Superata la numerazione massima per il codice a barre. Codice non generato."));
                s.articolo.insert(QStringLiteral("CODICEBAR"), QString());
            } else {
                // A number taken stays taken, whatever happens to the save.
                // The settings are read afresh from the file; the record
                // lock stays with the card's own table.
                Tabella t(QStringLiteral("TAB_MAG"));
                t.Apri_in(a.tab_mag().Cartella(), a.tab_mag().NomeFile(), {}, false, false);
                t.Go(1);
                t.ReplaceLong("BARRE_CON", nuovo->numero);
                t.Commit();
                t.Close();
                s.articolo.insert(QStringLiteral("CODICEBAR"), nuovo->codice);
            }
        } catch (const TableError &) {
            a.Sblocca_tabelle(false);
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
            if (fine_lavoro)
                *fine_lavoro = true;
            return false;
        }
    }
    const QString oggi = Oggi().toString(QStringLiteral("dd.MM.yyyy"));
    // The update date follows the last cost only when the option is 1 and the number really
    // differs from the loaded one. It has to be set before the copy and the writing below, which
    // take it from s.articolo.
    if (o.aggdatalisdacos == 1 && Stringa_in_numero(s.articolo.value(QStringLiteral("COSTO_ULT"))) != s.costo_caricato)
        s.articolo.insert(QStringLiteral("DATAAGG"), oggi);

    // The new record numbers are collected in a copy and reach s only after the journal has
    // closed. After a rollback s therefore does not point to records that were appended and
    // undone.
    Dati_articolo scritta = s;
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Articolo ") + codice.trimmed(), Sessione_corrente().Area_1)) {
        a.Sblocca_tabelle(false);
        return false;
    }
    try {
        Tabella &art = a.articoli();
        art.Refresh();
        if (s.nuovo) {
            reg.Accoda(art);
            art.ReplaceString("CODICE", codice);
            art.ReplaceDate("DATAINS", Oggi());
        } else {
            art.Go(s.rec_articolo);
            reg.Prima_di_modificare(art);
        }
        // The excluded fields are not the card's to write: CODICE and DATAINS are set only for a
        // new article, DATAMOD is worked out just below, and the last supplier's two numbers keep
        // the values in the table.
        Scrivi_campi(art, s.articolo,
                     {QStringLiteral("CODICE"), QStringLiteral("DATAINS"), QStringLiteral("DATAMOD"),
                      QStringLiteral("MMCC_UFORN"), QStringLiteral("SSSS_UFORN")});
        const QString caricata = Data_in_aaaammgg(s.datamod_caricata);
        // A loaded modification date later than today is kept, otherwise today is written, so the
        // date never goes back. Both sides are compared as year, month and day texts, where
        // alphabetical order is also date order.
        const QDate datamod = !s.datamod_caricata.isEmpty() && caricata > Oggi().toString("yyyyMMdd")
                                  ? QDate::fromString(s.datamod_caricata, QStringLiteral("dd.MM.yyyy"))
                                  : Oggi();
        art.ReplaceDate("DATAMOD", datamod);
        art.Commit();
        scritta.rec_articolo = art.RecNo();
        if (m.depositi || m.colori || m.taglie)
            Scrivi_compagno(reg, a.depositi(), scritta.rec_depositi, codice, QStringLiteral("A"), s.depositi, s.nuovo);
        // The codes are packed in a local copy because take() removes the numbered keys, which the
        // card still needs in s after the save.
        QHash<QString, QString> dbase = s.dbase;
        auto codici = [&dbase](const char *campo, int quanti, int larghezza) {
            QStringList c;
            for (int i = 1; i <= quanti; ++i)
                c << dbase.take(QString::fromLatin1(campo) + QString::number(i));
            dbase.insert(QString::fromLatin1(campo), Impacca_codici(c, larghezza));
        };
        codici("FRASI", 7, 3);
        codici("CONSIGLI", 7, 3);
        codici("SIMBOLI", 2, 2);
        Scrivi_compagno(reg, a.dbase(), scritta.rec_dbase, codice, {}, dbase, s.nuovo);
        Scrivi_compagno(reg, a.listini(), scritta.rec_listini, codice, {}, s.listini, s.nuovo);
        // Notes and filters have a record only while something is filled in. If everything was
        // blanked, the existing record is deleted and its number reset to 0, so the next save
        // appends a new one. The price lists and ARTDBASE are written in any case.
        bool note = false;
        for (auto it = s.note.begin(); it != s.note.end(); ++it)
            note = note || !it.value().trimmed().isEmpty();
        if (note) {
            Scrivi_compagno(reg, a.note(), scritta.rec_note, codice, {}, s.note, s.nuovo);
        } else if (scritta.rec_note > 0 && !s.nuovo) {
            Tabella &n = a.note();
            n.Refresh();
            n.Go(scritta.rec_note);
            reg.Prima_di_modificare(n);
            n.Delete();
            n.Commit();
            scritta.rec_note = 0;
        }
        bool filtri = false;
        for (auto it = s.filtri.begin(); it != s.filtri.end(); ++it)
            filtri = filtri || !it.value().trimmed().isEmpty();
        if (filtri) {
            QHash<QString, QString> valori;
            // All 66 fields are written, not just the ticked ones, so that removing a tick clears
            // the stored "X". Any non-blank value is reduced to "X".
            for (int n = 1; n <= 66; ++n) {
                const QString campo = QStringLiteral("FIL_") + Numero_con_zeri(n, 2);
                valori.insert(campo, s.filtri.value(campo).trimmed().isEmpty() ? QString() : QStringLiteral("X"));
            }
            Scrivi_compagno(reg, a.filtri(), scritta.rec_filtri, codice, {}, valori, s.nuovo);
        } else if (scritta.rec_filtri > 0 && !s.nuovo) {
            Tabella &f = a.filtri();
            f.Refresh();
            f.Go(scritta.rec_filtri);
            reg.Prima_di_modificare(f);
            f.Delete();
            f.Commit();
            scritta.rec_filtri = 0;
        }
        Scrivi_griglie(reg, a, codice, !s.nuovo);
        // If the journal does not close, the save is treated as failed: the exception leads to the
        // same rollback as a write error.
        if (!reg.Termina())
            throw TableError(TableError::Kind::Io, "giornale", "chiusura del giornale non riuscita");
    } catch (const TableError &e) {
        // The records are restored while the locks are still held, so no other save can slip in
        // between the failed writes and their undoing.
        reg.Annulla(false);
        a.Sblocca_tabelle(false);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo non salvato: nessuna modifica registrata.\n\n") +
                         QString::fromStdString(e.what()));
        return false;
    }
    s.rec_articolo = scritta.rec_articolo;
    s.rec_depositi = scritta.rec_depositi;
    s.rec_listini = scritta.rec_listini;
    s.rec_note = scritta.rec_note;
    s.rec_dbase = scritta.rec_dbase;
    s.rec_filtri = scritta.rec_filtri;
    // Runs after the journal has closed: a problem with this log produces its own message and
    // leaves the saved article as it is.
    if (o.ean_email)
        Scrivi_log_ean(s);
    a.Sblocca_tabelle(false);
    return true;
}

// --- deletion ----------------------------------------------------------

std::vector<Riga_formula> Prodotti_in_formula(Archivi_articolo &a, const QString &codice)
{
    // Lists the products that use the code as a component, with the component's share in each. The
    // rows are collected first, because computing the shares seeks the same table again in another
    // order and would lose the place in the first scan.
    std::vector<Riga_formula> righe;
    Tabella &com = a.laterale(Griglia_articolo::Componenti);
    if (!Posiziona(com, 2, {}, "CODICECOM", codice))
        return righe;
    for (; !com.Eof() && Stesso_codice(com, "CODICECOM", codice); com.Skip(1))
        righe.push_back({com.GetTrimString("CODICEPRO"), {}, com.GetDouble("QTACOM"), 0});
    Tabella &art = a.articoli();
    const int ordine = art.IndexOrd();
    art.SetOrder(1);
    for (Riga_formula &r : righe) {
        if (art.Seek(Chiave20(r.prodotto)) && Stesso_codice(art, "CODICE", r.prodotto))
            r.descrizione = art.GetTrimString("DESC");
        double somma = 0;
        if (Posiziona(com, 1, {}, "CODICEPRO", r.prodotto))
            for (; !com.Eof() && Stesso_codice(com, "CODICEPRO", r.prodotto); com.Skip(1))
                somma += com.GetDouble("QTACOM");
        // The share is a percentage of all the quantities in the product: 2 out of a total of 8
        // gives 25. A product whose quantities add up to zero keeps 0, which avoids the division.
        if (somma != 0)
            r.peso = r.quantita / somma * 100;
    }
    art.SetOrder(ordine);
    return righe;
}

bool Articolo_movimentato(Tabella &articoli, uint32_t record)
{
    // The record is read afresh, not from the loaded card, because documents may have moved stock
    // since then. One non-zero figure among the nine is enough, negative ones included.
    articoli.Refresh();
    articoli.Go(record);
    for (const char *f : {"GIACENZA", "GIACENZA_I", "VALORE_I", "ORDINATO", "IMPEGNATO", "PRO_CAR_QU", "PRO_CAR_VA",
                          "PRO_SCA_QU", "PRO_SCA_VA"})
        if (articoli.GetDouble(f) != 0)
            return true;
    return false;
}

// Deletes the article with its companions and side rows under one journal, so a table error brings
// everything back. An article with stock, orders or movements is refused first. The record numbers
// come from the loaded card; a companion that was not found has 0 and is skipped.
bool Elimina_articolo(Archivi_articolo &a, const Dati_articolo &s)
{
    Tabella &art = a.articoli();
    if (Articolo_movimentato(art, s.rec_articolo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo movimentato. Impossibile eliminarlo"));
        return false;
    }
    const QString codice = s.Codice();
    if (!a.Blocca_tabelle())
        return false;
    Clessidra clessidra;
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Articolo ") + codice.trimmed(), Sessione_corrente().Area_1)) {
        a.Sblocca_tabelle(false);
        return false;
    }
    try {
        auto elimina = [&reg](Tabella &t, uint32_t rec) {
            if (rec == 0)
                return;
            t.Refresh();
            t.Go(rec);
            if (t.IsDeleted())
                return;
            reg.Prima_di_modificare(t);
            t.Delete();
            t.Commit();
        };
        elimina(a.depositi(), s.rec_depositi);
        using G = Griglia_articolo;
        for (const G griglia :
             {G::Alternativi, G::Confezioni, G::Componenti, G::Fornitori, G::Traduzioni, G::Clienti, G::Aggiuntivi}) {
            const Descrizione_griglia &g = kGriglie[int(griglia)];
            Tabella &t = a.laterale(g.griglia);
            // The record numbers are gathered before anything is deleted, so that deleting cannot
            // disturb the walk through the index.
            std::vector<uint32_t> righe;
            if (Posiziona(t, g.ordine, {}, g.campo, codice))
                for (; !t.Eof() && Stesso_codice(t, g.campo, codice); t.Skip(1))
                    righe.push_back(t.RecNo());
            for (uint32_t r : righe)
                elimina(t, r);
        }
        elimina(a.dbase(), s.rec_dbase);
        elimina(a.listini(), s.rec_listini);
        elimina(a.note(), s.rec_note);
        elimina(a.filtri(), s.rec_filtri);
        elimina(art, s.rec_articolo);
        if (!reg.Termina())
            throw TableError(TableError::Kind::Io, "giornale", "chiusura del giornale non riuscita");
    } catch (const TableError &e) {
        reg.Annulla(false);
        a.Sblocca_tabelle(false);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo non eliminato.\n\n") + QString::fromStdString(e.what()));
        return false;
    }
    a.Sblocca_tabelle(false);
    return true;
}

// --- terminal file -----------------------------------------------------

std::string Righe_articoli_terminale(Tabella &articoli, const std::function<void(uint32_t, uint32_t)> &avanzamento)
{
    // Builds one line per article with a usable bar code, in physical order. The progress callback
    // is called before the filter, so it advances for skipped articles too. The index order is
    // restored at the end, the position is not.
    std::string testo;
    const int ordine = articoli.IndexOrd();
    articoli.Refresh();
    articoli.SetOrder(0);
    const uint32_t totale = articoli.RecCount();
    for (articoli.GoTop(); !articoli.Eof(); articoli.Skip(1)) {
        if (avanzamento)
            avanzamento(articoli.RecNo(), totale);
        const QString bar = articoli.GetString("CODICEBAR").trimmed();
        if (bar.isEmpty() || bar.size() > 13)
            continue;
        // Fixed columns: 9 characters of code, 13 of bar code, then up to 45 of description. An
        // 8-digit bar code gets 5 spaces, so the description begins at the 23rd character. A bar
        // code over 13 would push it out of place, hence the test above; a longer code is cut to
        // its first 9 characters.
        const QString riga = articoli.GetString("CODICE").trimmed().left(9).leftJustified(9, QLatin1Char(' ')) +
                             bar.leftJustified(13, QLatin1Char(' ')) + articoli.GetString("DESC").left(45).trimmed();
        // The conversion gives one byte per character, so the columns hold for accented letters
        // too; in UTF-8 those would take two bytes.
        testo += encodeCodePage(CodePage::Cp1252, riga);
        testo += "\r\n";
    }
    articoli.SetOrder(ordine);
    return testo;
}

bool Scrivi_file_terminale(const std::string &righe, const QString &file, QString *errore)
{
    // The file is opened without the text flag, because the lines already end in CR LF and a
    // translation would double the CR. Existing content is replaced, a short write counts as a
    // failure, and errore may be null.
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(righe.data(), qint64(righe.size())) != qint64(righe.size())) {
        if (errore)
            *errore = out.errorString();
        return false;
    }
    return true;
}

} // namespace vorn
