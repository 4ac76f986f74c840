/*
 * Provides the steps that document forms share: opening, emptying and closing their tables,
 * checking dates and reference data, saving, and filling the line buffer. The checks show their
 * own message and put the control to return to in campo, which is cleared on success. The save
 * runs steps supplied by the form in a fixed order, with locks taken before the registration
 * bracket opens and released before the outputs run. Row copying compares the two table layouts
 * once, then moves stored bytes where these equal what a typed write would give.
 */
#include "lib/documenti/documento_base.h"

#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"

namespace vorn {

bool Documento_base::Aperto() const
{
    return m_archivi->aperto;
}

Tabella &Documento_base::Buffer()
{
    return m_archivi->buffer;
}

Tabella &Documento_base::Tabella_di(const QString &nome)
{
    Tabella *t = m_archivi->Cerca_tabella(nome);
    // An unknown name stops a build with assertions on; in other builds the buffer is returned in
    // its place.
    Q_ASSERT_X(t, "Tabella_di", "tabella sconosciuta");
    return t ? *t : m_archivi->buffer;
}

Tabella *Documento_base::Tabella_presente(const QString &nome)
{
    return m_archivi->Cerca_tabella(nome);
}

void Documento_base::Ricomincia_archivi()
{
    if (m_archivi->aperto)
        m_archivi->Ricomincia();
}

// Releases the locks and closes whatever is open before opening the whole set again. A table error
// is shown and then handled like a plain failure: aperto goes off.
bool Documento_base::Riapri_archivi()
{
    Archivi_documento &x = *m_archivi;
    for (Tabella *t : x.tabelle()) {
        if (t->IsOpen()) {
            t->Unlock(0);
            t->Close();
        }
    }
    try {
        if (x.Apri_archivi_documento())
            return true;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    x.aperto = false;
    return false;
}

// Uses the cheapest way to the row. Already there, it only commits; from row 4 to row 5 with no
// index active it skips forward; otherwise it jumps. The shortcuts need exclusive use, since only
// then can nobody else have changed the row.
void Torna_su_riga(Tabella &buffer, uint32_t riga)
{
    const bool proprio = buffer.Exclusive() && riga != 0 && !buffer.Eof();
    if (proprio && buffer.RecNo() == riga) {
        buffer.Commit();
        return;
    }
    // The next row of a walk in record order comes from the read-ahead.
    if (proprio && riga > 1 && buffer.RecNo() == riga - 1 && buffer.IndexOrd() == 0) {
        buffer.Skip(1);
        // If the skip landed on another row or at the end, the jump below still reaches the right
        // one.
        if (!buffer.Eof() && buffer.RecNo() == riga)
            return;
    }
    buffer.Go(riga);
}

bool Data_digitata_intera(const QDate &data, const QString &digitata, const QString &documento)
{
    // Text made only of dots, such as "..", counts as nothing typed, and then the date value alone
    // decides. Otherwise the typed text must pass the date check itself.
    const bool data_intera =
        digitata.trimmed().remove(u'.').isEmpty() ? data.isValid() : Controllo_data(digitata, false, true);
    if (data_intera)
        return true;
    // A date with day and month but a short year reads as a date that is
    // not typed in full.
    const QString completa = Completa_data(digitata);
    // Comparing the first six characters, as in "05.03.", makes sure the completion changed only
    // the year. This chooses the message; the result is false either way.
    const bool si_legge = !digitata.trimmed().remove(u'.').isEmpty() && completa.left(6) == digitata.left(6) &&
                          Controllo_data(completa, false, true);
    Mostra_messaggio(si_legge ? QStringLiteral("ATTENZIONE ! La data del ") + documento + QStringLiteral(" è errata.")
                              : QStringLiteral("ATTENZIONE ! Inserire la data del ") + documento);
    return false;
}

bool Controllo_data_documento(const QDate &data, QString &campo, const QString &digitata, bool solo_fine)
{
    // Set at the start so that each failing exit points to the date field.
    campo = QStringLiteral("ME_DATA");
    if (!Data_digitata_intera(data, digitata, QStringLiteral("Documento")))
        return false;
    // A session date that cannot be read gives an invalid QDate, and that end of the period is
    // then not checked.
    const QDate inizio = QDate::fromString(Sessione_corrente().Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if (solo_fine && fine.isValid() && data > fine) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data Documento superiore al periodo di lavoro"));
        return false;
    }
    if (!solo_fine && ((inizio.isValid() && data < inizio) || (fine.isValid() && data > fine))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data Documento inferiore o superiore al periodo di lavoro"));
        return false;
    }
    constexpr int Si = 6; // Windows id of "Yes"
    // Asked last, so a date already refused for the period raises no question. Any answer but Yes
    // refuses the document.
    if (data > Oggi() &&
        Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nLa Data del Documento è superiore alla data del giorno.\n\nSi è sicuri di "
                           "emettere il documento con questa data ?"),
            QStringLiteral("Documento"), 292) != Si)
        return false;
    campo.clear();
    return true;
}

bool Controllo_dichiarazione_intento(const QString &protocollo, const QDate &data, QString &campo)
{
    campo = QStringLiteral("ED_DICINT");
    const QString p = protocollo.trimmed();
    // Protocol and receipt date go together: both given or both missing.
    if (p.isEmpty() != !data.isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDICHIARAZIONE DI INTENTO\n\nIncongruenza tra il N° "
                                        "Protocollo-Progressivo e\nla Data di Ricevuta Telematica."));
        return false;
    }
    // The dash must be the eighteenth character, at index 17. The length is tested first so that
    // the index exists.
    if (!p.isEmpty() && (p.size() < 18 || p.at(17) != u'-')) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nDICHIARAZIONE DI INTENTO\n\nErrore nella specifica del N° "
                           "Protocollo-Progressivo.\n\nIl Protocollo di ricezione della dichiarazione di "
                           "intento\ned il suo progressivo devono essere impostati nel seguente formato :\n\n"
                           "\"NNNNNNNNNNNNNNNNN-NNNNNN\" 17 cifre per il protocollo, \"-\" segno\ndivisorio, 6 "
                           "cifre per il suo progressivo."));
        return false;
    }
    campo.clear();
    return true;
}

// All fields empty is accepted. As soon as one is filled, the document type and then the ID are
// required: with only the CIG given, campo becomes CB_TIPODOC_ID.
bool Controllo_dati_ordine_pa(const Dati_ordine_pa &d, QString &campo)
{
    campo.clear();
    const bool presenti = !d.ord_id.trimmed().isEmpty() || !d.ord_cup.trimmed().isEmpty() ||
                          !d.ord_cig.trimmed().isEmpty() || !d.ord_com.trimmed().isEmpty() || d.tipodoc_id > 0 ||
                          d.ord_data.isValid();
    if (!presenti)
        return true;
    const QString intestazione =
        QStringLiteral("ATTENZIONE !\n\nDATI ORDINE DI ACQUISTO - CONTRATTO - CONVENZIONE\n\n");
    if (d.tipodoc_id <= 0) {
        campo = QStringLiteral("CB_TIPODOC_ID");
        Mostra_messaggio(intestazione + QStringLiteral("Specificare la Tipologia del documento."));
        return false;
    }
    if (d.ord_id.trimmed().isEmpty()) {
        campo = QStringLiteral("ED_ORD_ID");
        Mostra_messaggio(intestazione + QStringLiteral("Specificare il dato ID Documento."));
        return false;
    }
    return true;
}

// Steps left unset are skipped. A false from any step that returns a result ends the save, and the
// outputs then do not run.
bool Esegui_registrazione(const Passi_registrazione &passi)
{
    if (passi.controlli && !passi.controlli())
        return false;
    {
        // The order of declaration matters: destruction runs backwards, so the bracket closes
        // first, then the hourglass goes, and the locks are released last.
        Blocchi_documento blocchi;
        if (passi.blocchi) {
            passi.blocchi(blocchi);
            if (!blocchi.Prendi())
                return false;
        }
        // The hourglass once the locks are held, until they go.
        Clessidra clessidra;
        // The bracket opens before the number, so a counter the save moves
        // goes back with it.
        Registrazione reg;
        // A fixed documento name wins; otherwise the name is asked from the form.
        if (!reg.Inizia(passi.documento.isEmpty() && passi.nome_documento ? passi.nome_documento() : passi.documento,
                        Sessione_corrente().Area_1))
            return false;
        if (passi.numero && !passi.numero()) {
            reg.Annulla(false);
            return false;
        }
        // Asked again because the number step may have changed what the name contains.
        if (passi.nome_documento)
            reg.Rinomina(passi.nome_documento());
        if (!reg.Scrivi_e_termina([&] { return !passi.scrivi || passi.scrivi(reg); }))
            return false;
    }
    // Runs after the inner block has ended, so slow outputs hold no document locks.
    if (passi.uscite)
        passi.uscite();
    return true;
}

bool Archivi_documento::Apri_archivi_documento()
{
    return Apri_archivi(false, tabelle(), {}, catalogo, true);
}

// Archive tables are unlocked before closing; the working tables, the buffer and the catalogue are
// just closed.
void Archivi_documento::Chiudi_tabelle()
{
    for (Tabella *t : tabelle()) {
        if (t->IsOpen()) {
            t->Unlock(0);
            t->Close();
        }
    }
    std::vector<Tabella *> lavoro = altre_tabelle_lavoro();
    lavoro.push_back(&buffer);
    lavoro.push_back(&catalogo);
    for (Tabella *t : lavoro)
        if (t->IsOpen())
            t->Close();
    aperto = false;
}

// Releases every lock on the archives except that of record tenuto in tenuta. If that record is
// not locked, the table is released like the others.
void Archivi_documento::Sblocca_archivi(Tabella *tenuta, uint32_t tenuto)
{
    for (Tabella *t : tabelle()) {
        if (t != tenuta || tenuto == 0 || !t->Locked(tenuto)) {
            t->Unlock(0);
            continue;
        }
        // Unlock(0) would drop the kept lock too, so here the file lock goes first and then each
        // other locked record, one at a time.
        t->UnlockFile();
        const uint32_t n = t->RecCount();
        for (uint32_t r = 1; r <= n; ++r)
            if (r != tenuto && t->Locked(r))
                t->Unlock(r);
    }
}

// Locks go before the buffer and the extra tables are emptied. Without tenuta and tenuto no
// archive lock is kept.
void Archivi_documento::Ricomincia(std::initializer_list<Tabella *> altre, Tabella *tenuta, uint32_t tenuto)
{
    Sblocca_archivi(tenuta, tenuto);
    Svuota({&buffer});
    Svuota(altre);
}

void Archivi_documento::Svuota(std::initializer_list<Tabella *> tabelle)
{
    // An empty table is left as it is: a zap rebuilds its indexes.
    for (Tabella *t : tabelle) {
        t->SetOrder(0);
        if (t->RecCount() > 0)
            t->Zap();
    }
}

namespace {

// Fields read line after line, found once per open.
struct Campi_accoda_riga
{
    FieldRef tipo{"TIPO"};
    FieldRef articolo{"ARTICOLO"};
    FieldRef desc{"DESC"};
    FieldRef um{"UM"};
    FieldRef iva{"IVA"};
};
const Campi_accoda_riga campi_accoda_riga;

} // namespace

// Appends a buffer row and lets dati complete it. dati must leave the buffer on that row, because
// both the deletion and the later replacements act on the current one.
bool Archivi_documento::Accoda_riga(const QString &tipo, const QString &articolo, const std::function<bool()> &dati,
                                    const QString &desc, const QString &um, const QString &iva)
{
    Tabella &b = buffer;
    b.AppendBlank();
    b.ReplaceString(campi_accoda_riga.tipo, tipo);
    b.ReplaceString(campi_accoda_riga.articolo, articolo);
    // Stored before dati runs, so that dati works on a row that already has its type and article.
    b.Commit();
    if (!dati()) {
        b.Delete();
        b.Commit();
        return false;
    }
    // Texts passed by the caller are written after dati and so replace what it filled in; empty
    // ones leave its values.
    if (!desc.isEmpty())
        b.ReplaceString(campi_accoda_riga.desc, desc);
    if (!um.isEmpty())
        b.ReplaceString(campi_accoda_riga.um, um);
    if (!iva.isEmpty())
        b.ReplaceString(campi_accoda_riga.iva, iva);
    return true;
}

// Archives are searched first, then the buffer, then the other working tables, so an archive wins
// over a working table of the same name.
Tabella *Archivi_documento::Cerca_tabella(const QString &nome)
{
    if (Tabella *t = Tabella_per_nome(tabelle(), nome))
        return t;
    std::vector<Tabella *> lavoro = altre_tabelle_lavoro();
    lavoro.insert(lavoro.begin(), &buffer);
    return Tabella_per_nome(lavoro, nome);
}

// Record numbers start at 1, so 0 can mean a blank or unknown code. The table stays on order 1,
// and on the found row after a match.
uint32_t Archivi_documento::Record_codice(Tabella &t, const QString &codice)
{
    t.SetOrder(1);
    if (codice.trimmed().isEmpty() || !t.Seek(codice.trimmed().toUpper()))
        return 0;
    return t.RecNo();
}

bool Archivi_documento::Impostazione_si(Tabella &tab_mag, const char *campo)
{
    tab_mag.GoTop();
    // An empty table counts as no.
    return !tab_mag.Eof() && Campo_maiuscolo(tab_mag, campo) == u"S";
}

// Pairs the fields by name and keeps the source field with the destination's number. Destination
// fields missing from the source are left out. One difference in type, width or decimals, or a
// memo field, turns the whole copy to the generic way: a 30-character text against a 40-character
// one is enough.
Copia_riga_documento::Copia_riga_documento(const Table &destinazione, const Table &sorgente)
{
    const std::vector<DbfField> &campi = destinazione.Fields();
    for (size_t i = 0; i < campi.size(); ++i) {
        const DbfField &f = campi[i];
        const int n = sorgente.FieldNum(f.name);
        if (n == 0)
            continue;
        // FieldNum counts from 1 and Fields() from 0, hence the -1 here and the +1 below.
        const DbfField &s = sorgente.Fields()[size_t(n - 1)];
        if (s.type != f.type || s.width != f.width || s.decimals != f.decimals || f.type == 'M') {
            m_generica = true;
            m_campi.clear();
            m_destinazione.clear();
            return;
        }
        m_campi.push_back(s);
        m_destinazione.push_back(int(i + 1));
    }
}

Copia_riga_documento::~Copia_riga_documento() = default;

namespace {

// A number stored as the engine writes it: blanks, an optional minus on a
// value other than zero, the digits without leading zeros, the point and
// exactly the field's decimals, with few enough digits to read back exact.
// Such bytes are what writing the value read from them would store again.
bool numeroCanonicoCopia(std::string_view b, int decimali)
{
    size_t i = 0;
    while (i < b.size() && b[i] == ' ')
        ++i;
    const bool meno = i < b.size() && b[i] == '-';
    if (meno)
        ++i;
    // Digits expected before the point. "  -12.50" with two decimals leaves five characters after
    // the sign, less three for the point and decimals: two.
    const size_t interi = b.size() - i - (decimali > 0 ? size_t(decimali) + 1 : 0);
    // Text too short for its decimals makes the unsigned subtraction wrap to a huge number, which
    // the comparison with the size catches.
    if (i >= b.size() || interi == 0 || interi > b.size() || interi + size_t(decimali) > 13)
        return false;
    bool zero = true;
    for (size_t k = 0; k < b.size() - i; ++k) {
        const char c = b[i + k];
        if (decimali > 0 && k == interi) {
            if (c != '.')
                return false;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        // A leading zero is accepted only as the single digit before the point: "0.50" passes,
        // "05.00" does not.
        if (c == '0' && k == 0 && interi > 1)
            return false;
        zero = zero && c == '0';
    }
    // Refuses a minus on zero, such as "-0.00".
    return !(meno && zero);
}

bool dataCanonicaCopia(std::string_view b)
{
    if (b.size() != 8)
        return false;
    for (const char c : b)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

// Expects b on a blank row: blank texts, invalid dates and false logicals are not written, so
// older values would stay there.
void Copia_riga_documento::Copia(Table &b, Table &r) const
{
    if (m_generica) {
        Copia_record(b, r);
        return;
    }
    // Bytes already in the form the typed write would store go across as
    // they are, in one call; anything else takes the typed write.
    const char *rec = r.RecordBuffer();
    // Working list kept between calls, so one object must not run two copies at the same time.
    m_byte.clear();
    for (size_t i = 0; i < m_campi.size(); ++i) {
        const DbfField &f = m_campi[i];
        const std::string_view byte = fieldBytes(rec, f);
        bool come_sono = false;
        switch (f.type) {
        case 'C':
            come_sono = byte.find_first_not_of(' ') != std::string_view::npos;
            break;
        case 'D':
            if (const QDate d = fieldDate(rec, f); d.isValid()) {
                come_sono = dataCanonicaCopia(byte);
                if (!come_sono)
                    b.ReplaceDate(f.name, d);
            }
            break;
        case 'N':
            come_sono = numeroCanonicoCopia(byte, f.decimals);
            if (!come_sono)
                b.ReplaceDouble(f.name, fieldNumber(rec, f));
            break;
        case 'L':
            // A value that reads as true but is not stored as "T" is written typed.
            come_sono = byte == "T";
            if (!come_sono && fieldLogical(rec, f))
                b.ReplaceLogical(f.name, true);
            break;
        default:
            break;
        }
        // Pairs the destination field number with the field's offset in the source record.
        if (come_sono)
            m_byte.emplace_back(m_destinazione[i], f.offset);
    }
    // The offsets refer to rec, so r must not move to another record before this call.
    b.ReplaceFieldsBytes(rec, m_byte);
}

} // namespace vorn
