#include "lib/archivi/archivi.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/schema/schema.h"
#include "platform/table/codepage.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QFileInfo>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace vorn {

namespace fs = std::filesystem;

namespace {

int g_prossima_area = 1;

QString dbfSenzaEstensione(const QString &file)
{
    return file.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive) ? file.left(file.size() - 4) : file;
}

fs::path percorso(const QString &cartella, const QString &file)
{
    return resolvePath(cartella.toStdString() + "/" + file.toStdString());
}

bool esisteIn(const QString &cartella, const QString &file)
{
    std::error_code ec;
    return fs::exists(percorso(cartella, file), ec);
}

QString messaggioBloccato(const QString &file)
{
    return QStringLiteral("ATTENZIONE !\n\nFile ") + file +
           QStringLiteral(" bloccato da altro utente. Riprovi di nuovo ?");
}

// A table's field names are data of its file: a damaged header shows as a
// name that is no xBase name, or (when the program's schema is known and
// the area is of the program's revision) as a field the program reads
// missing. Empty when the fields are sound.
QString difettoCampi(const Tabella &t, const QString &nome)
{
    const QString tabella = nome.toUpper() + QStringLiteral(".DBF");
    for (int n = 1; n <= t.FieldCount(); ++n) {
        const QString campo = t.FieldName(n);
        bool valido =
            !campo.isEmpty() && campo.size() <= 10 && campo[0] >= QLatin1Char('A') && campo[0] <= QLatin1Char('Z');
        for (const QChar c : campo)
            valido = valido && ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'));
        if (!valido)
            return QStringLiteral("Tabella %1 danneggiata: nome del campo %2 non valido (%3).")
                .arg(tabella)
                .arg(n)
                .arg(campo);
    }
    // An area awaiting its adaptation may lack fields of this revision.
    const Sessione &s = Sessione_corrente();
    const bool revisione_programma = s.Revisione_programma.left(4) == s.Revisione_archivi.left(4);
    if (const TableSchema *schema = revisione_programma ? programSchema(nome) : nullptr) {
        for (const SchemaField &f : schema->fields) {
            const int n = t.FieldNum(toOem(f.name));
            if (n == 0)
                return QStringLiteral("Campo %1 inesistente nella tabella %2.").arg(f.name, tabella);
            if (t.FieldType(n) != f.type)
                return QStringLiteral("Campo %1 di tipo errato nella tabella %2.").arg(f.name, tabella);
        }
    }
    return {};
}

// Opens the component; while another workstation holds the file asks
// whether to try again. A corrupt or unreadable file is reported with the
// engine's message instead: retrying cannot help there.
bool apriConRiprova(Tabella &t, const QString &cartella, const QString &file, const QStringList &indici, bool esclusivo,
                    bool commitPieno, bool messaggi)
{
    for (;;) {
        try {
            t.Apri_in(cartella, file, indici, esclusivo, commitPieno);
            return true;
        } catch (const TableError &e) {
            const bool occupato = e.kind() == TableError::Kind::InUse || e.kind() == TableError::Kind::Locked;
            if (!messaggi)
                return false;
            if (!occupato) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
                return false;
            }
            if (Chiedi_conferma(messaggioBloccato(file), QStringLiteral("Errore apertura file"),
                                ui::MB_OKCANCEL | ui::MB_ICONHAND) != ui::IDOK)
                return false;
        }
    }
}

} // namespace

namespace {
std::unordered_set<const Tabella *> &tabelleVive()
{
    static std::unordered_set<const Tabella *> vive;
    return vive;
}
} // namespace

Tabella::Tabella(const QString &nome) : m_nome(nome), m_area(g_prossima_area++)
{
    tabelleVive().insert(this);
}

Tabella::~Tabella()
{
    tabelleVive().erase(this);
}

bool Tabella_viva(const Tabella *tabella)
{
    return tabelleVive().count(tabella) > 0;
}

void Chiudi_tutte_le_tabelle()
{
    const std::vector<const Tabella *> vive(tabelleVive().begin(), tabelleVive().end());
    for (const Tabella *t : vive)
        if (Tabella_viva(t) && t->IsOpen())
            const_cast<Tabella *>(t)->Close();
}

QString Tabella::Alias() const
{
    return IsOpen() ? dbfSenzaEstensione(TableName()) : QString();
}

void Tabella::Imposta_file(const QString &cartella, const QString &file)
{
    m_cartella = cartella;
    m_file = file;
}

void Tabella::Imposta_tabella_lavoro()
{
    m_lavoro = percorso(m_cartella, m_file).lexically_normal();
}

void Tabella::Apri_in(const QString &cartella, const QString &file, const QStringList &indici, bool esclusivo,
                      bool commit_pieno)
{
    if (IsOpen()) {
        CloseIndexes();
        Close();
    }
    Imposta_file(cartella, file);
    m_commitPieno = commit_pieno;
    m_speed = true;
    std::vector<fs::path> ntx;
    ntx.reserve(size_t(indici.size()));
    for (const QString &i : indici)
        ntx.push_back(percorso(cartella, i));
    Table::OpenOptions o;
    o.exclusive = esclusivo;
    o.fullCommit = commit_pieno;
    const fs::path dbf = percorso(cartella, file);
    o.countWithAppends = !m_lavoro.empty() && dbf.lexically_normal() == m_lavoro;
    o.password = m_password;
    Open(dbf, ntx, o);
    SetDeleted(Ambiente().cancellati_nascosti);
}

Ambiente_tabelle &Ambiente()
{
    static Ambiente_tabelle a;
    return a;
}

void Ripristina_ambiente_tabelle()
{
    Ambiente_tabelle &a = Ambiente();
    a.data_tedesca = true;
    a.secolo = true;
    a.cancellati_nascosti = true;
}

QString Cerca_cartella_file(const QString &file)
{
    for (const QString *c : {&Sessione_corrente().Area_1, &Sessione_corrente().Area_2, &Sessione_corrente().Area_dati,
                             &Sessione_corrente().Area_comune_1, &Sessione_corrente().Area_comune_2,
                             &Sessione_corrente().Cartella_programma}) {
        if (c->trimmed().isEmpty())
            continue;
        if (esisteIn(*c, file))
            return *c;
    }
    return {};
}

QString Cerca_file_percorso(const QString &file, const QString &percorso_)
{
    const QString p = percorso_.trimmed();
    if (p.isEmpty())
        return {};
    fs::path cartella = resolvePath(p.toStdString() + "/");
    cartella = cartella.lexically_normal();
    if (!cartella.has_filename() && cartella.has_parent_path() && cartella != cartella.root_path())
        cartella = cartella.parent_path();
    for (;;) {
        const QString testo = QString::fromStdString(cartella.string());
        if (esisteIn(testo, file)) {
            QString r = testo;
            while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
                r.chop(1);
            return r;
        }
        if (!cartella.has_parent_path() || cartella.parent_path() == cartella)
            return {};
        cartella = cartella.parent_path();
    }
}

bool Apri_archivi(bool esclusivo, const std::vector<Tabella *> &tabelle, const QStringList &nomi, Tabella &catalogo,
                  bool con_indici, const QString &cartella)
{
    auto trova = [&](const QString &file) {
        return cartella.isEmpty() ? Cerca_cartella_file(file) : Cerca_file_percorso(file, cartella);
    };

    const QString nomeCatalogo = catalogo.Nome();
    const QString cartellaCatalogo = trova(nomeCatalogo + QStringLiteral(".DBF"));
    if (cartellaCatalogo.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\nFile ") + nomeCatalogo + QStringLiteral(".DBF inesistente"));
        return false;
    }
    if (catalogo.IsOpen()) {
        catalogo.Imposta_modo_veloce(true);
    } else if (!apriConRiprova(catalogo, cartellaCatalogo, nomeCatalogo + QStringLiteral(".DBF"), {}, false, false,
                               true)) {
        return false;
    }
    // Each call starts from the top: the lookup runs forwards then backwards,
    // so the row found is the one a carried position would find, and a
    // catalogue refreshed or reopened by another caller is never trusted.
    catalogo.GoTop();

    const int totale = int(tabelle.size());
    for (int i = 0; i < totale; ++i) {
        Tabella &t = *tabelle[size_t(i)];
        const QString dato = nomi.value(i).trimmed();
        const QString nome = dato.isEmpty() ? t.Nome().trimmed() : dato;
        if (t.IsOpen() && t.Alias().compare(nome, Qt::CaseInsensitive) == 0)
            continue;

        const QString cartellaTabella = trova(nome + QStringLiteral(".DBF"));
        if (cartellaTabella.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile ") + nome + QStringLiteral(".DBF inesistente") +
                             QStringLiteral("\n\nWorkArea : ") + QString::number(t.Area_lavoro()) +
                             QStringLiteral("\n\nAlias : ") + t.Alias() + QStringLiteral("\n\nDTAB : ") + dato +
                             QStringLiteral("\n\nTotale File da aprire : ") + QString::number(totale) +
                             QStringLiteral("\n\nN° File da aprire : ") + QString::number(i + 1));
            return false;
        }

        // The catalogue is in ascending order of NOME_FILE: search forward or
        // backward from where the previous table was found.
        bool trovato = false;
        const QString corrente = catalogo.GetTrimString("NOME_FILE");
        if (corrente == nome) {
            trovato = !catalogo.Eof();
        } else if (corrente < nome) {
            for (catalogo.Skip(1); !catalogo.Eof(); catalogo.Skip(1))
                if (catalogo.GetTrimString("NOME_FILE") == nome) {
                    trovato = true;
                    break;
                }
        } else {
            for (;;) {
                catalogo.Skip(-1);
                if (catalogo.Bof())
                    break;
                if (catalogo.GetTrimString("NOME_FILE") == nome) {
                    trovato = true;
                    break;
                }
            }
        }
        if (!trovato) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile ") + nome +
                             QStringLiteral(".DBF inesistente in tabella"));
            return false;
        }

        if (t.IsOpen()) {
            t.CloseIndexes();
            t.Close();
        }
        QStringList indici;
        if (con_indici) {
            for (int n = 1; n <= 14; ++n) {
                const std::string campo = "NOME_K" + std::to_string(n);
                if (catalogo.FieldNum(campo) == 0)
                    continue;
                const QString indice = catalogo.GetTrimString(campo);
                if (indice.isEmpty())
                    continue;
                if (trova(indice + QStringLiteral(".NTX")) != cartellaTabella) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile ") + indice +
                                     QStringLiteral(".NTX inesistente"));
                    return false;
                }
                indici << indice + QStringLiteral(".NTX");
            }
        }
        if (!apriConRiprova(t, cartellaTabella, nome + QStringLiteral(".DBF"), indici, esclusivo,
                            Sessione_corrente().Modo_scrittura_ditta == 9, true))
            return false;
        if (const QString difetto = difettoCampi(t, nome); !difetto.isEmpty()) {
            t.CloseIndexes();
            t.Close();
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + difetto);
            return false;
        }
        if (t.IndexCount() > 0)
            t.SetOrder(1);
        t.GoTop();
    }
    return true;
}

namespace {

// The indexes of the table's schema that are not among those asked for
// and whose files are in the folder, after them: a write through a table
// that lacks one of its indexes leaves that index behind. Areas of another
// revision keep what they ask for (their indexes may have other keys).
QStringList conIndiciSchema(const QString &cartella, const QString &file, QStringList indici)
{
    const Sessione &s = Sessione_corrente();
    if (s.Revisione_programma.left(4) != s.Revisione_archivi.left(4))
        return indici;
    const TableSchema *schema = programSchema(QFileInfo(file).completeBaseName());
    if (!schema)
        return indici;
    for (const SchemaIndex &i : schema->indexes) {
        const QString ntx = i.file + QStringLiteral(".NTX");
        if (!indici.contains(ntx, Qt::CaseInsensitive) && esisteIn(cartella, ntx))
            indici << ntx;
    }
    return indici;
}

} // namespace

bool Apri_tabella(Tabella &tabella, bool esclusivo, const QString &nome_)
{
    const QString nome = nome_.trimmed().isEmpty() ? tabella.Nome().trimmed() : nome_.trimmed();
    const QString cartella = Cerca_cartella_file(nome + QStringLiteral(".DBF"));
    if (cartella.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\nFile ") + nome + QStringLiteral(".DBF inesistente"));
        return false;
    }
    if (tabella.IsOpen())
        tabella.Close();
    const QString dbf = nome + QStringLiteral(".DBF");
    if (!apriConRiprova(tabella, cartella, dbf, conIndiciSchema(cartella, dbf, {}), esclusivo, false, true))
        return false;
    tabella.GoTop();
    return true;
}

bool Apri_file_tabella(Tabella &tabella, bool esclusivo, const QString &file_dbf, const QString &file_indice,
                       const QString &cartella, bool messaggi)
{
    if (!esisteIn(cartella, file_dbf)) {
        if (messaggi)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\nFile ") + file_dbf + QStringLiteral(" inesistente"));
        return false;
    }
    const QString indice = file_indice.trimmed();
    if (!indice.isEmpty() && !esisteIn(cartella, indice)) {
        if (messaggi)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\nFile ") + indice + QStringLiteral(" inesistente"));
        return false;
    }
    if (tabella.IsOpen())
        tabella.Close();
    const QStringList indici =
        conIndiciSchema(cartella, file_dbf, indice.isEmpty() ? QStringList() : QStringList{indice});
    if (!apriConRiprova(tabella, cartella, file_dbf, indici, esclusivo, false, messaggi))
        return false;
    tabella.GoTop();
    return true;
}

bool Crea_tabella_dinamica(std::unique_ptr<Tabella> &tabella, const QString &nome)
{
    try {
        tabella = std::make_unique<Tabella>(nome);
        return true;
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                   TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
            Mostra_errore_tabella(e);
        tabella.reset();
        return false;
    }
}

bool Area_anno(int anno, QString &cartella, Tabella *areedit, bool messaggi)
{
    cartella.clear();
    if (anno <= 0)
        return false;

    std::unique_ptr<Tabella> propria, catalogo;
    Tabella *t = areedit;
    if (!t) {
        Crea_tabella_dinamica(propria, QStringLiteral("AREEDIT"));
        Crea_tabella_dinamica(catalogo, QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {propria.get()}, {}, *catalogo, true))
            return false;
        catalogo->Close();
        t = propria.get();
    }

    const QString intestazione =
        QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : ") + QString::number(anno);
    const QString coda = QStringLiteral("\n\nVerificare e correggere l'anomalia.\n\n"
                                        "L'anno non verrà considerato nello svolgimento dell'operazione richiesta.");
    bool visto = false;
    t->Refresh();
    for (t->GoTop(); !t->Eof(); t->Skip(1)) {
        if (t->GetInteger("ANNO") != anno)
            continue;
        const QString area = t->GetTrimString("AREA");
        QString errore;
        if (visto) {
            errore = intestazione +
                     QStringLiteral(
                         "\n\nL'Anno di lavoro è definito più volte ed il programma non sa quale area considerare.") +
                     coda;
        } else {
            std::error_code ec;
            const fs::path p = percorso(Sessione_corrente().Area_dati, area);
            if (area.isEmpty() || !fs::is_directory(p, ec))
                errore = intestazione + QStringLiteral("\nArea : ") + area +
                         QStringLiteral("\n\nL'Area non esiste nella cartella archivi \" ") +
                         Sessione_corrente().Area_2 + QStringLiteral(" \"") + coda;
            else
                cartella = QString::fromStdString(p.string());
        }
        if (!errore.isEmpty()) {
            if (messaggi)
                Mostra_messaggio(errore);
            cartella.clear();
            return false;
        }
        visto = true;
    }
    return true;
}

void Scrivi_codice_record(Table &t)
{
    if (t.FieldNum("CODICE") > 0 && !t.Eof())
        t.Replace("CODICE", R_INTEGER, double(t.RecNo()));
}

int Record_da_rowid(const QString &rowid)
{
    if (rowid.size() != 18)
        return 0;
    static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    uint32_t n = 0;
    for (int i = 12; i < 18; ++i) {
        const char c = char(rowid.at(i).toLatin1());
        const char *p = c ? std::strchr(alfabeto, c) : nullptr;
        n = n * 64u + uint32_t(p ? p - alfabeto : 0);
    }
    return int(n);
}

bool Cliente_movimentato(int mmcc, int ssss)
{
    if (mmcc <= 0 || ssss <= 0)
        return false;

    std::unique_ptr<Tabella> tabella, tabm2, tab2;
    Crea_tabella_dinamica(tabella, QStringLiteral("TABELLA"));
    Crea_tabella_dinamica(tabm2, QStringLiteral("TABM2"));
    Crea_tabella_dinamica(tab2, QStringLiteral("TAB2"));
    const bool conTabm2 = !Cerca_cartella_file(QStringLiteral("TABM2.DBF")).isEmpty();
    const bool conTab2 = !Cerca_cartella_file(QStringLiteral("TAB2.DBF")).isEmpty();
    if (!conTabm2 && !conTab2)
        return false;

    const QString chiave = QStringLiteral("%1%2").arg(mmcc, 4).arg(ssss, 4);
    struct Archivio
    {
        const char *nome;
        bool qel; // served by the accounting program's catalogue
        int ordine;
        bool conC;
        const char *campoMmcc;
        const char *campoSsss;
    };
    static const Archivio archivi[] = {
        {"MOVMAG", false, 4, false, "MMCC", "SSSS"},   {"FATTURE", false, 2, false, "MMCC", "SSSS"},
        {"RICEVUTE", false, 3, false, "MMCC", "SSSS"}, {"BOLLE", false, 4, false, "MMCC", "SSSS"},
        {"ORDCLI", false, 2, false, "MMCC", "SSSS"},   {"PREVENTI", false, 2, false, "MMCC", "SSSS"},
        {"CONTRATT", false, 4, false, "MMCC", "SSSS"}, {"OFFICINA", false, 3, false, "MMCC", "SSSS"},
        {"COMODATO", false, 3, false, "MMCC", "SSSS"}, {"MOVCO", true, 2, false, "MC_MMCC", "MC_SSSS"},
        {"SCADENZE", true, 1, true, "MMCC", "SSSS"},   {"FSFATTUR", true, 2, false, "MMCC", "SSSS"},
    };
    for (const Archivio &a : archivi) {
        if (!(a.qel ? conTab2 : conTabm2))
            continue;
        const QString nome = QString::fromLatin1(a.nome);
        if (Cerca_cartella_file(nome + QStringLiteral(".DBF")).isEmpty())
            continue;
        if (!Apri_archivi(false, {tabella.get()}, {nome}, a.qel ? *tab2 : *tabm2, true))
            return false;
        bool usato = false;
        if (tabella->IndexCount() < a.ordine) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile ") + nome +
                             QStringLiteral(".DBF: manca l'indice n. ") + QString::number(a.ordine) +
                             QStringLiteral(" nella tabella degli indici."));
            usato = true;
        } else {
            tabella->SetOrder(a.ordine);
            tabella->SetSoftSeek(true);
            tabella->Seek(a.conC ? QStringLiteral("C") + chiave : chiave);
            tabella->SetSoftSeek(false);
            usato = !tabella->Eof() && tabella->GetLong(a.campoMmcc) == mmcc && tabella->GetLong(a.campoSsss) == ssss;
        }
        tabella->Close();
        if (usato)
            return false;
    }
    return true;
}

} // namespace vorn
