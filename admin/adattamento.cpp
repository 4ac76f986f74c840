#include "admin/adattamento.h"

#include "admin/catalogo_indici.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/schema/installation.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace vorn {

namespace {

using M = Adattamento::Modifica;

fs::path P(const QString &cartella, const QString &file)
{
    return resolvePath(cartella.toStdString() + "/" + file.toStdString());
}

// The supplier order of the catalogue (order 4) stored with another key than
// the catalogue's: an area of before ZFORN + CODICE, whose import could not
// find a supplier's item by both. Such a catalogue is rebuilt even when the
// adaptation left its structure alone.
bool Ordine_fornitore_diverso(const Table &tabm2)
{
    const QString attesa = tabm2.GetTrimString("EXP_K4").toUpper();
    if (attesa.isEmpty() || Cerca_cartella_file(QStringLiteral("ARTCATA.DBF")).isEmpty())
        return false;
    try {
        Tabella artcata(QStringLiteral("ARTCATA")), catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&artcata}, {}, catalogo, true))
            return false;
        return artcata.IndexCount() >= 4 && artcata.IndexKey(4).trimmed().toUpper() != attesa;
    } catch (const TableError &) {
        return false; // unreadable: left to the catalogue's own rebuild
    }
}

// The file of that name in the folder whatever its case, else the name as given.
fs::path Esistente(const QString &cartella, const QString &file)
{
    const fs::path dir = resolvePath(cartella.toStdString());
    if (auto f = findInFolder(dir, file.toStdString()))
        return *f;
    return dir / file.toStdString();
}

bool Esiste(const fs::path &p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

bool Rinomina(const fs::path &da, const fs::path &a)
{
    std::error_code ec;
    fs::rename(da, a, ec);
    return !ec;
}

void Elimina(const fs::path &p)
{
    std::error_code ec;
    fs::remove(p, ec);
}

QString Testo(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

QString Errore_struttura(int codice, int livello, const QString &file)
{
    QString intestazione;
    const bool rinomina = livello == 1 && codice != 3;
    if (rinomina)
        intestazione = QStringLiteral("Impossibile rimominare il file : \n\n");
    else if (codice == 1 && livello == 2)
        intestazione = QStringLiteral("Impossibile creare la nuova struttura per il file : \n\n");
    else if (codice == 1 && livello == 3)
        intestazione = QStringLiteral("Impossibile importare i dati nella nuova struttura per il file : \n\n");
    else
        intestazione = QStringLiteral("Impossibile ripristinare il file : \n\n");
    const bool area_e = codice == 1 && livello > 1;
    return QStringLiteral("ATTENZIONE !\n\nCODICE DI ERRORE %1 - LIVELLO %2\n\n").arg(codice).arg(livello) +
           intestazione + file + QStringLiteral("\n\nIl file non è stato adattato alla nuova release.\n") +
           QStringLiteral("Contattare l'assistenza prima di proseguire segnalando\n") +
           (area_e ? QStringLiteral("l'area e il nome del file.") : QStringLiteral("l'area ed il nome del file.")) +
           QStringLiteral("\n\nFine Lavoro.");
}

// Tables the revision creates where they are missing.
struct Tabella_nuova
{
    const char *stato;
    const char *nome;
    bool area_ditta; // AREA 2, else AREA 1
    bool elenca;     // listed for the index rebuild
    std::vector<M> campi;
};

std::vector<M> Campi_filtro(const char *primo, char genere, int larghezza)
{
    static char nomi[66][8];
    std::vector<M> campi;
    if (primo)
        campi.push_back({M::Aggiungi, primo, 'C', 20});
    for (int i = 0; i < 66; ++i) {
        std::snprintf(nomi[i], sizeof nomi[i], "FIL_%02d", i + 1);
        campi.push_back({M::Aggiungi, nomi[i], genere, larghezza});
    }
    return campi;
}

const std::vector<Tabella_nuova> &Tabelle_nuove()
{
    static const std::vector<Tabella_nuova> t = {
        {" Creazione CLIENTI - Card in corso ...",
         "CLICARD",
         true,
         true,
         {{M::Aggiungi, "MMCC", 'N', 4},
          {M::Aggiungi, "SSSS", 'N', 4},
          {M::Aggiungi, "NUMERO", 'N', 3},
          {M::Aggiungi, "DATAEMI", 'D', 8},
          {M::Aggiungi, "DATAULT", 'D', 8},
          {M::Aggiungi, "TOTCAR", 'N', 15, 2},
          {M::Aggiungi, "TOTUTI", 'N', 15, 2},
          {M::Aggiungi, "TOTRES", 'N', 15, 2},
          {M::Aggiungi, "NOTE", 'C', 60}}},
        {" Creazione ARTICOLI - Lotti in corso ...",
         "ARTLOT",
         false,
         true,
         {{M::Aggiungi, "CODICE", 'C', 20},
          {M::Aggiungi, "DEPOSITO", 'N', 2},
          {M::Aggiungi, "LOTTO", 'C', 10},
          {M::Aggiungi, "GIAINI", 'N', 13, 3},
          {M::Aggiungi, "QTACAR", 'N', 13, 3},
          {M::Aggiungi, "QTASCA", 'N', 13, 3},
          {M::Aggiungi, "GIAATT", 'N', 13, 3}}},
        {" Creazione ARTICOLI - Filtri in corso ...", "ARTFIL", true, true, Campi_filtro("CODICE", 'C', 1)},
        {" Creazione TABELLA - Filtri Articoli in corso ...", "TAB_FIL", true, false, Campi_filtro(nullptr, 'C', 20)},
        {" Creazione ARTICOLI - Codici Aggiuntivi in corso ...",
         "ARTAGG",
         true,
         true,
         {{M::Aggiungi, "CODICE", 'C', 20}, {M::Aggiungi, "CODAGG", 'C', 20}, {M::Aggiungi, "NOTE", 'C', 50}}},
        {" Creazione Tagliandi in corso ...",
         "TAGLIAND",
         true,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6},      {M::Aggiungi, "DATA", 'D', 8},
          {M::Aggiungi, "STATO", 'C', 1},       {M::Aggiungi, "MMCC", 'N', 4},
          {M::Aggiungi, "SSSS", 'N', 4},        {M::Aggiungi, "NOMINATIVO", 'C', 60},
          {M::Aggiungi, "TELEFONO", 'C', 20},   {M::Aggiungi, "EMAIL", 'C', 60},
          {M::Aggiungi, "OGGETTO", 'C', 100},   {M::Aggiungi, "PROBLEMI1", 'C', 100},
          {M::Aggiungi, "PROBLEMI2", 'C', 100}, {M::Aggiungi, "NOTE1", 'C', 100},
          {M::Aggiungi, "NOTE2", 'C', 100},     {M::Aggiungi, "DATACON", 'D', 8},
          {M::Aggiungi, "OPERATORE", 'N', 6},   {M::Aggiungi, "LISTINO", 'N', 2},
          {M::Aggiungi, "NDOC", 'N', 6},        {M::Aggiungi, "DDOC", 'D', 8},
          {M::Aggiungi, "TDOC", 'C', 1},        {M::Aggiungi, "DATARIT", 'D', 8},
          {M::Aggiungi, "TIMP", 'N', 15, 2},    {M::Aggiungi, "TIVA", 'N', 15, 2},
          {M::Aggiungi, "TGEN", 'N', 15, 2},    {M::Aggiungi, "ADDETTO", 'C', 20}}},
        {" Creazione Tagliandi dettagli in corso ...",
         "TAGLIDET",
         true,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6},
          {M::Aggiungi, "DATA", 'D', 8},
          {M::Aggiungi, "TIPO", 'C', 1},
          {M::Aggiungi, "ARTICOLO", 'C', 20},
          {M::Aggiungi, "DESC", 'C', 90},
          {M::Aggiungi, "UM", 'C', 2},
          {M::Aggiungi, "IVA", 'C', 4},
          {M::Aggiungi, "QTA", 'N', 13, 3},
          {M::Aggiungi, "PREZZO", 'N', 15, 4},
          {M::Aggiungi, "IMPORTO", 'N', 15, 2},
          {M::Aggiungi, "SCONTO1", 'N', 5, 2},
          {M::Aggiungi, "SCONTO2", 'N', 5, 2},
          {M::Aggiungi, "SCONTOLIST", 'N', 5, 2},
          {M::Aggiungi, "GARANZIA", 'C', 1}}},
        {" Creazione Contratti - Acconti in Cassa in corso ...",
         "CONTRACA",
         false,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6},
          {M::Aggiungi, "DATA", 'D', 8},
          {M::Aggiungi, "CODCAUSA", 'N', 3},
          {M::Aggiungi, "NUMVER", 'N', 2},
          {M::Aggiungi, "DATAVER", 'D', 8},
          {M::Aggiungi, "IMPORTO", 'N', 15, 2},
          {M::Aggiungi, "NOTE", 'C', 50},
          {M::Aggiungi, "TIPO", 'C', 2}}},
        {" Creazione Movimenti di Cassa in corso ...",
         "CASSA",
         false,
         false,
         {{M::Aggiungi, "DATA", 'D', 8},
          {M::Aggiungi, "SEGNO", 'C', 1},
          {M::Aggiungi, "REALE", 'C', 1},
          {M::Aggiungi, "IMPORTO", 'N', 15, 2},
          {M::Aggiungi, "DESC", 'C', 40}}},
        {" Creazione Interventi Contratti di Comodato in corso ...",
         "COMOINTE",
         false,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6},
          {M::Aggiungi, "DATA", 'D', 8},
          {M::Aggiungi, "DATAINT", 'D', 8},
          {M::Aggiungi, "NOTE", 'M', 10},
          {M::Aggiungi, "COSTO", 'N', 15, 2}}},
        {" Creazione Provvigioni Agenti Consolidate in corso ...",
         "AGETOT",
         true,
         true,
         {{M::Aggiungi, "AGENTE", 'N', 4},    {M::Aggiungi, "ANNO", 'N', 4},     {M::Aggiungi, "MESE", 'N', 2},
          {M::Aggiungi, "NDOC", 'N', 6},      {M::Aggiungi, "TDOC", 'N', 15, 2}, {M::Aggiungi, "TNET", 'N', 15, 2},
          {M::Aggiungi, "TPRO", 'N', 15, 2},  {M::Aggiungi, "TPRM", 'N', 6, 2},  {M::Aggiungi, "TPRS", 'N', 15, 2},
          {M::Aggiungi, "TNES", 'N', 15, 2},  {M::Aggiungi, "TPMS", 'N', 6, 2},  {M::Aggiungi, "TG_PRO", 'N', 15, 2},
          {M::Aggiungi, "TG_PME", 'N', 6, 2}, {M::Aggiungi, "TRPR", 'N', 15, 2}, {M::Aggiungi, "TGEN", 'N', 15, 2},
          {M::Aggiungi, "TSCA", 'N', 15, 2},  {M::Aggiungi, "TSSP", 'N', 15, 2}, {M::Aggiungi, "TG_PRN", 'N', 15, 2},
          {M::Aggiungi, "TPAG", 'N', 15, 2},  {M::Aggiungi, "TRES", 'N', 15, 2}}},
        {" Creazione Assegnazione Documenti Autisti in corso ...",
         "AUTFATTU",
         false,
         true,
         {{M::Aggiungi, "NOME_AUTIS", 'C', 30},
          {M::Aggiungi, "SIGLA_AUTI", 'C', 3},
          {M::Aggiungi, "NUMERO", 'N', 6},
          {M::Aggiungi, "DATA", 'D', 8},
          {M::Aggiungi, "CODCAUSA", 'N', 3},
          {M::Aggiungi, "MMCC", 'N', 4},
          {M::Aggiungi, "SSSS", 'N', 4},
          {M::Aggiungi, "CLIENTE", 'C', 30},
          {M::Aggiungi, "SIGLAFAT", 'C', 3},
          {M::Aggiungi, "TGEN", 'N', 15, 2},
          {M::Aggiungi, "TIPODOC", 'C', 1}}},
        {" Creazione Distinte Autisti in corso ...",
         "GIORDIST",
         false,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6},
          {M::Aggiungi, "DATA", 'D', 8},
          {M::Aggiungi, "SIGLA_AUTI", 'C', 3},
          {M::Aggiungi, "NOME_AUTIS", 'C', 30},
          {M::Aggiungi, "NOTE1", 'C', 50},
          {M::Aggiungi, "NOTE2", 'C', 50}}},
        {" Creazione Distinte Autisti Movimenti in corso ...",
         "GIODIMOV",
         false,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6},
          {M::Aggiungi, "DATA", 'D', 8},
          {M::Aggiungi, "CAUSALE", 'N', 3},
          {M::Aggiungi, "NUMDOC", 'N', 6},
          {M::Aggiungi, "DATADOC", 'D', 8},
          {M::Aggiungi, "CODCAUSA", 'N', 3},
          {M::Aggiungi, "CLIENTE", 'C', 30},
          {M::Aggiungi, "MMCC", 'N', 4},
          {M::Aggiungi, "SSSS", 'N', 4},
          {M::Aggiungi, "TGEN", 'N', 15, 2},
          {M::Aggiungi, "SALDO", 'N', 15, 2},
          {M::Aggiungi, "TIPO", 'C', 1},
          {M::Aggiungi, "SIGLA", 'C', 3},
          {M::Aggiungi, "CONTABILIZ", 'N', 1},
          {M::Aggiungi, "TIPODOC", 'C', 1},
          {M::Aggiungi, "NUM_REG", 'N', 6},
          {M::Aggiungi, "DATA_REG", 'D', 8}}},
        {" Creazione Trasferte Note Spese in corso ...",
         "TRU_COST",
         false,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6},
          {M::Aggiungi, "TIPO", 'C', 50},
          {M::Aggiungi, "IMPORTO", 'N', 12, 2},
          {M::Aggiungi, "DATA", 'D', 8}}},
        {" Creazione Trasferte Prodotti in corso ...",
         "TRU_ARVE",
         false,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6},
          {M::Aggiungi, "CODICE", 'C', 20},
          {M::Aggiungi, "PREZZO", 'N', 15, 4},
          {M::Aggiungi, "QTA", 'N', 13, 3}}},
        {" Creazione Trasferte Note in corso ...",
         "TRU_NOTE",
         false,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 6}, {M::Aggiungi, "NOTE", 'M', 10}}},
        {" Creazione Trasferte Motivi in corso ...", "TRU_MOTI", false, true, {{M::Aggiungi, "MOTIVO", 'C', 100}}},
        {" Creazione Negozi in corso ...",
         "NEGOZI",
         false,
         true,
         {{M::Aggiungi, "NUMERO", 'N', 2},
          {M::Aggiungi, "DESC", 'C', 30},
          {M::Aggiungi, "MMCC_CLI", 'N', 4},
          {M::Aggiungi, "SSSS_CLI", 'N', 4},
          {M::Aggiungi, "MMCC_FOR", 'N', 4},
          {M::Aggiungi, "SSSS_FOR", 'N', 4},
          {M::Aggiungi, "NEDISCOARC", 'C', 1},
          {M::Aggiungi, "NEAREAARC", 'C', 100},
          {M::Aggiungi, "CAUSACARIC", 'N', 3},
          {M::Aggiungi, "NE_AGGRID", 'C', 1}}},
        {" Creazione Arrivi Articoli in corso ...",
         "ARTARRIV",
         false,
         false,
         {{M::Aggiungi, "ARTICOLO", 'C', 20},
          {M::Aggiungi, "DESC", 'C', 90},
          {M::Aggiungi, "QTA", 'N', 6},
          {M::Aggiungi, "GRUPPO", 'C', 5},
          {M::Aggiungi, "NOTE", 'C', 10}}},
        {" Creazione Giorni Festivi in corso ...",
         "FESTIVI",
         false,
         false,
         {{M::Aggiungi, "GIORNO_F", 'N', 2}, {M::Aggiungi, "MESE_F", 'N', 2}}},
    };
    return t;
}

} // namespace

QString Revisione_corrente()
{
    return Sessione_corrente().Revisione_programma.trimmed().isEmpty()
               ? QLatin1String(kDataRevision)
               : Sessione_corrente().Revisione_programma.trimmed();
}

QString Leggi_revisione_area(const QString &area)
{
    return IniFile::read(Esistente(area, QStringLiteral("RevVorn.ini")), QStringLiteral("Vornwin"),
                         QStringLiteral("REVISIONE"))
        .trimmed();
}

bool Scrivi_revisione_area(const QString &area, const QString &revisione)
{
    return IniFile::write(Esistente(area, QStringLiteral("RevVorn.ini")), QStringLiteral("Vornwin"),
                          QStringLiteral("REVISIONE"), revisione);
}

Adattamento::Adattamento(Vista *vista) : m_vista(vista ? vista : &m_nulla) {}

Adattamento::~Adattamento()
{
    Chiudi();
}

void Adattamento::Chiudi()
{
    for (Tabella *t : {&TABM1, &TABM2, &TABELLA, &TABMOD})
        if (t->IsOpen())
            t->Close();
}

void Adattamento::Stato(const QString &t)
{
    m_vista->Stato(t);
}

void Adattamento::Exp(const QString &t)
{
    m_vista->Pannello_exp(t);
}

void Adattamento::Indice(const QString &t)
{
    m_vista->Pannello_indice(t);
}

void Adattamento::Gauge(int valore, int massimo)
{
    if (QProgressBar *g = m_vista->Gauge()) {
        g->setMaximum(massimo);
        g->setValue(valore);
    }
}

bool Adattamento::Apri_struttura_tabella(const QString &file_dbf, const QString &cartella)
{
    TABELLA.Close();
    TABMOD.Close();
    if (!Apri_file_tabella(TABELLA, true, file_dbf, {}, cartella, true)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile proseguire"));
        return false;
    }
    const fs::path struttura = P(Sessione_corrente().Area_comune_2, QStringLiteral("__STRUCT.DBF"));
    try {
        TABELLA.CopyStructureExtended(struttura);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                   TableError::Kind::Invalid}))
            Mostra_errore_tabella(e);
        TABELLA.Close();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + file_dbf +
                         QStringLiteral("\n\nImpossibile creare il file struttura"));
        return false;
    }
    if (!Apri_file_tabella(TABMOD, true, QStringLiteral("__STRUCT.DBF"), {}, Sessione_corrente().Area_comune_2,
                           false)) {
        TABELLA.Close();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + file_dbf +
                         QStringLiteral("\n\nImpossibile aprire il file struttura"));
        return false;
    }
    return true;
}

bool Adattamento::Applica(const Modifica &m)
{
    auto riga = [this](const char *campo) {
        const QString cercato = QString::fromLatin1(campo);
        for (TABMOD.GoTop(); !TABMOD.Eof(); TABMOD.Skip(1))
            if (TABMOD.GetTrimString("FIELD_NAME").toUpper() == cercato)
                return true;
        return false;
    };
    auto scrivi = [this](const Modifica &m) {
        TABMOD.ReplaceString("FIELD_NAME", QString::fromLatin1(m.campo));
        TABMOD.ReplaceString("FIELD_TYPE", QString(QLatin1Char(m.genere)));
        TABMOD.ReplaceLong("FIELD_LEN", m.larghezza);
        TABMOD.ReplaceLong("FIELD_DEC", m.decimali);
        TABMOD.Commit();
    };
    switch (m.tipo) {
    case Modifica::Aggiungi:
        if (TABELLA.FieldNum(m.campo) != 0)
            return false;
        TABMOD.AppendBlank();
        scrivi(m);
        return true;
    case Modifica::Allarga:
        if (!riga(m.campo) || TABMOD.GetInteger("FIELD_LEN") >= m.larghezza)
            return false;
        TABMOD.ReplaceLong("FIELD_LEN", m.larghezza);
        TABMOD.Commit();
        return true;
    case Modifica::Sostituisci:
        // Both present would give a structure with the name twice.
        if (TABELLA.FieldNum(m.campo) != 0 || !riga(m.vecchio))
            return false;
        scrivi(m);
        return true;
    case Modifica::Rimuovi:
        if (!riga(m.campo))
            return false;
        TABMOD.Delete();
        TABMOD.Commit();
        return true;
    }
    return false;
}

bool Adattamento::NV_MODIFICA(const QString &nome, const QString &cartella, bool mantieni_cancellati)
{
    Elenco_tabelle_modificate += nome.leftJustified(8, QLatin1Char(' ')) + QLatin1Char('|');
    const fs::path struttura = P(Sessione_corrente().Area_comune_2, QStringLiteral("__STRUCT.DBF"));
    const fs::path dbf = Esistente(cartella, nome + QStringLiteral(".DBF"));
    const fs::path dbt = Esistente(cartella, nome + QStringLiteral(".DBT"));
    const fs::path vecchioDbf = P(cartella, QStringLiteral("__") + nome + QStringLiteral(".DBF"));
    const fs::path vecchioDbt = P(cartella, QStringLiteral("__") + nome + QStringLiteral(".DBT"));
    const fs::path nuovoDbf = P(cartella, QStringLiteral("__N") + nome + QStringLiteral(".DBF"));
    const fs::path nuovoDbt = P(cartella, QStringLiteral("__N") + nome + QStringLiteral(".DBT"));

    auto fine = [this](bool esito) {
        Ambiente().cancellati_nascosti = true;
        Indice(QString());
        Gauge(0);
        return esito;
    };

    // Left by an earlier run: the old table aside without the new one in its
    // place gets its name back; beside a complete new table it is stale.
    if (Esiste(vecchioDbf) && !Esiste(dbf)) {
        if (Esiste(vecchioDbt) && !Esiste(dbt))
            Rinomina(vecchioDbt, dbt);
        Rinomina(vecchioDbf, dbf);
    }
    Elimina(vecchioDbf);
    Elimina(vecchioDbt);
    Elimina(nuovoDbf);
    Elimina(nuovoDbt);
    const bool conMemo = Esiste(dbt);

    try {
        Table::CreateFrom(nuovoDbf, struttura);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                   TableError::Kind::Invalid}))
            Mostra_errore_tabella(e);
        Elimina(struttura);
        Elimina(nuovoDbf);
        Elimina(nuovoDbt);
        Mostra_messaggio(Errore_struttura(1, 2, Testo(dbf)));
        return fine(false);
    }

    bool copiato = true;
    {
        Table nuova;
        try {
            Table::OpenOptions o;
            o.exclusive = true;
            nuova.Open(nuovoDbf, {}, o);
            nuova.SetDeleted(!mantieni_cancellati);
            Indice(QStringLiteral(" Copia dati ..."));
            nuova.SetProgress(Avanzamento_su(m_vista->Gauge()));
            nuova.AppendFrom(dbf);
            nuova.Close();
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                       TableError::Kind::Corrupt}))
                Mostra_errore_tabella(e);
            copiato = false;
        }
    }
    if (!copiato) {
        Elimina(struttura);
        Elimina(nuovoDbf);
        Elimina(nuovoDbt);
        Mostra_messaggio(Errore_struttura(1, 3, Testo(dbf)));
        return fine(false);
    }
    const bool nuovoMemo = Esiste(nuovoDbt);

    // Swap: old files aside, new ones in, old ones deleted.
    if (!Rinomina(dbf, vecchioDbf)) {
        Elimina(struttura);
        Elimina(nuovoDbf);
        Elimina(nuovoDbt);
        Mostra_messaggio(Errore_struttura(1, 1, Testo(dbf)));
        return fine(false);
    }
    if (conMemo && !Rinomina(dbt, vecchioDbt)) {
        Elimina(struttura);
        Elimina(nuovoDbf);
        Elimina(nuovoDbt);
        Mostra_messaggio(Errore_struttura(2, 1, Testo(dbt)));
        if (!Rinomina(vecchioDbf, dbf))
            Mostra_messaggio(Errore_struttura(3, 1, Testo(dbf)));
        return fine(false);
    }
    const fs::path nuovoNomeDbt = P(cartella, nome + QStringLiteral(".DBT"));
    if ((nuovoMemo && !Rinomina(nuovoDbt, nuovoNomeDbt)) || !Rinomina(nuovoDbf, dbf)) {
        // The old table gets its place back.
        Elimina(struttura);
        Elimina(nuovoDbf);
        Elimina(nuovoDbt);
        if (nuovoMemo)
            Elimina(nuovoNomeDbt);
        Mostra_messaggio(Errore_struttura(1, 3, Testo(dbf)));
        if (!Rinomina(vecchioDbf, dbf))
            Mostra_messaggio(Errore_struttura(3, 3, Testo(dbf)));
        else if (conMemo && !Rinomina(vecchioDbt, dbt))
            Mostra_messaggio(Errore_struttura(2, 3, Testo(dbt)));
        return fine(false);
    }
    Elimina(struttura);
    Elimina(vecchioDbf);
    Elimina(vecchioDbt);
    return fine(true);
}

bool Adattamento::Modifica_tabella(const QString &nome, const std::vector<Modifica> &modifiche,
                                   bool mantieni_cancellati, QStringList *aggiunti)
{
    const QString cartella = Cerca_cartella_file(nome + QStringLiteral(".DBF"));
    if (cartella.isEmpty())
        return true;
    if (!Apri_struttura_tabella(nome + QStringLiteral(".DBF"), cartella))
        return false;
    bool cambiata = false;
    try {
        for (const Modifica &m : modifiche) {
            if (!Applica(m))
                continue;
            cambiata = true;
            if (aggiunti && m.tipo == Modifica::Aggiungi)
                aggiunti->append(QString::fromLatin1(m.campo));
        }
    } catch (const TableError &e) {
        TABELLA.Close();
        TABMOD.Close();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        return false;
    }
    TABELLA.Close();
    TABMOD.Close();
    if (!cambiata) {
        Elimina(P(Sessione_corrente().Area_comune_2, QStringLiteral("__STRUCT.DBF")));
        return true;
    }
    return NV_MODIFICA(nome, cartella, mantieni_cancellati);
}

bool Adattamento::Crea_tabella(const char *nome_, const QString &cartella, const std::vector<Modifica> &campi,
                               bool elenca)
{
    const QString nome = QString::fromLatin1(nome_);
    if (!Cerca_cartella_file(nome + QStringLiteral(".DBF")).isEmpty())
        return true;
    QStringList nomi;
    std::vector<char> tipi;
    std::vector<int> larghezze, decimali;
    for (const Modifica &c : campi) {
        nomi << QString::fromLatin1(c.campo);
        tipi.push_back(c.genere);
        larghezze.push_back(c.larghezza);
        decimali.push_back(c.decimali);
    }
    Tabella t(nome);
    if (!Crea_tabella_lavoro(t, {.cartella = cartella,
                                 .file = nome + QStringLiteral(".DBF"),
                                 .nomi = nomi,
                                 .tipi = tipi,
                                 .larghezze = larghezze,
                                 .decimali = decimali})) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File non creato"));
        return false;
    }
    if (elenca)
        Elenco_tabelle_modificate += nome.leftJustified(8, QLatin1Char(' ')) + QLatin1Char('|');
    return true;
}

bool Adattamento::Converti(const QString &file, const QString &errore, const QString &pannello,
                           const std::function<void()> &riga)
{
    const QString cartella = Cerca_cartella_file(file);
    if (cartella.isEmpty() || !Apri_file_tabella(TABELLA, true, file, {}, cartella, true)) {
        Mostra_messaggio(errore);
        return false;
    }
    Indice(pannello);
    const int totale = std::max(int(TABELLA.RecCount()), 1);
    for (TABELLA.GoTop(); !TABELLA.Eof(); TABELLA.Skip(1)) {
        Gauge(int(TABELLA.RecNo()), totale);
        riga();
    }
    TABELLA.Close();
    Indice(QString());
    Gauge(0);
    return true;
}

bool Adattamento::Converti_assegni()
{
    return Converti(QStringLiteral("ASSEGNI.DBF"),
                    QStringLiteral("ATTENZIONE ! Tabella Asseggni non disponibile. Impossibile proseguire."),
                    QStringLiteral(" Calcolo Tipo per gli Assegni ..."), [this] {
                        if (TABELLA.GetTrimString("TIPO").isEmpty()) {
                            TABELLA.ReplaceString("TIPO", QStringLiteral("C"));
                            TABELLA.Commit();
                        }
                    });
}

bool Adattamento::Converti_nature_iva()
{
    const bool ok = Converti(
        QStringLiteral("TAB_IVA.DBF"),
        QStringLiteral("ATTENZIONE ! File Tabella IVA non disponibile. Impossibile proseguire."),
        QStringLiteral(" Verifica dati ..."), [this] {
            const int campo = TABELLA.FieldNum("NATURA");
            const int natura = campo == 0                        ? 0
                               : TABELLA.FieldType(campo) == 'N' ? TABELLA.GetInteger("NATURA")
                                                                 : Stringa_in_intero(TABELLA.GetTrimString("NATURA"));
            TABELLA.ReplaceString("NATNEW", natura >= 1 && natura <= 7 ? QStringLiteral("N%1").arg(natura) : QString());
            TABELLA.Commit();
        });
    return ok && Modifica_tabella(QStringLiteral("TAB_IVA"), {{Modifica::Rimuovi, "NATURA"}}, false);
}

bool Adattamento::Passi_revisione()
{
    Stato(QStringLiteral(" Allineamento Tabelle Generali in corso ..."));
    if (!Aggiorna_catalogo(TABM1, TABM2))
        return false;

    for (const Tabella_nuova &t : Tabelle_nuove()) {
        Stato(QString::fromUtf8(t.stato));
        if (!Crea_tabella(t.nome, t.area_ditta ? Sessione_corrente().Area_2 : Sessione_corrente().Area_1, t.campi,
                          t.elenca))
            return false;
    }

    struct Passo
    {
        const char *stato;
        const char *tabella;
        std::vector<Modifica> modifiche;
        bool mantieni = false;
    };
    auto passo = [this](const Passo &p, QStringList *aggiunti = nullptr) {
        Stato(QString::fromUtf8(p.stato));
        return Modifica_tabella(QString::fromLatin1(p.tabella), p.modifiche, p.mantieni, aggiunti);
    };
    const std::vector<Passo> primi = {
        {" Adattamento Fatture Movimenti in corso ...", "FATMOV", {{M::Aggiungi, "RITENUTA", 'C', 1}}},
        {" Adattamento DDT in corso ...", "BOLLE", {{M::Aggiungi, "NCARD", 'N', 3}}},
        {" Adattamento Causali di Magazzino in corso ...",
         "CAUSAMAG",
         {{M::Aggiungi, "CARD", 'N', 1}, {M::Aggiungi, "RITENUTA", 'N', 1}, {M::Aggiungi, "TIPOCAU", 'C', 4}},
         true},
        {" Adattamento Articoli in corso ...",
         "ARTICOLI",
         {{M::Aggiungi, "GESLOT", 'N', 1},
          {M::Aggiungi, "DATAINS", 'D', 8},
          {M::Allarga, "ZFORN", 'C', 5},
          {M::Sostituisci, "DATAMOD", 'D', 8, 0, "BUDGET"}}},
        {" Adattamento Modelli in corso ...", "MODELLI", {{M::Allarga, "DESC", 'C', 60}}},
        {" Adattamento Tabella di Magazzino in corso ...",
         "TAB_MAG",
         {{M::Aggiungi, "GES_LOTTI", 'C', 1},
          {M::Aggiungi, "N_PRODUZ", 'N', 6},
          {M::Aggiungi, "N_RIEMPI", 'N', 6},
          {M::Aggiungi, "CS_PRO_SC", 'N', 3},
          {M::Aggiungi, "CS_PRO_CA", 'N', 3},
          {M::Aggiungi, "CS_RIE_CA", 'N', 3},
          {M::Aggiungi, "CS_RIE_SC", 'N', 3},
          {M::Aggiungi, "CS_SCA_IM", 'N', 3},
          {M::Aggiungi, "CAUSASCAR", 'N', 3},
          {M::Aggiungi, "CAUSACARP", 'N', 3},
          {M::Aggiungi, "ATTCASSA", 'C', 1},
          {M::Aggiungi, "LIMITERES", 'N', 15, 2},
          {M::Aggiungi, "TIPOPAGCAS", 'C', 2}}},
        {" Adattamento Contratti Accessori in corso ...",
         "CONTRAAC",
         {{M::Aggiungi, "COLORE", 'N', 2}, {M::Aggiungi, "TAGLIA", 'N', 2}}},
        {" Adattamento Tipi Pagamento in corso ...", "TAB_TPA", {{M::Aggiungi, "OUCASSA", 'C', 1}}},
        {" Adattamento Dati Produzione Articoli in corso ...", "ARTDBASE", {{M::Aggiungi, "NOMECH3", 'C', 45}}},
        {" Adattamento Scadenzario in corso ...", "SCADENZE", {{M::Aggiungi, "DATA_PAG", 'D', 8}}},
        {" Adattamento Fornitori in corso ...", "FORNITOR", {{M::Aggiungi, "EMAILPEC", 'C', 60}}},
        {" Adattamento Dati Generali Ditta in corso ...",
         "DITTA",
         {{M::Aggiungi, "DI_RA_TIPO", 'C', 4},
          {M::Aggiungi, "DI_RA_ALQR", 'N', 5, 2},
          {M::Aggiungi, "DI_RA_ALQC", 'N', 5, 2},
          {M::Aggiungi, "DI_RA_CSPA", 'C', 2},
          {M::Aggiungi, "DI_TER_INT", 'C', 80},
          {M::Aggiungi, "DI_TER_PI", 'C', 16},
          {M::Aggiungi, "DI_TER_CF", 'C', 16},
          {M::Aggiungi, "DI_INDPA", 'C', 7},
          {M::Aggiungi, "DI_EMAPEC", 'C', 120}}},
        {" Adattamento Clienti Destinazioni in corso ...", "CLIDESTI", {{M::Aggiungi, "PCONSEGNA", 'C', 15}}},
        {" Adattamento Ordini Clienti Dettagli in corso ...", "ORDMOVC", {{M::Aggiungi, "NLOTTO", 'C', 10}}},
        {" Adattamento Movimenti Dettagli in corso ...", "MOVDET", {{M::Aggiungi, "LP_IMPORTO", 'N', 15, 2}}},
        {" Adattamento Movimenti in corso ...",
         "MOVMAG",
         {{M::Aggiungi, "NCARD", 'N', 3},
          {M::Aggiungi, "SCO_N", 'C', 8},
          {M::Aggiungi, "SCO_D", 'D', 8},
          {M::Aggiungi, "CFIDELITY", 'C', 15}}},
    };
    for (const Passo &p : primi)
        if (!passo(p))
            return false;

    QStringList assegni, iva, catalogo;
    if (!passo({" Adattamento Clienti Assegni in corso ...",
                "ASSEGNI",
                {{M::Aggiungi, "NUMERO", 'C', 15}, {M::Aggiungi, "TIPO", 'C', 1}, {M::Aggiungi, "DATAINC", 'D', 8}}},
               &assegni))
        return false;
    if (!passo({" Adattamento Tabella IVA in corso ...",
                "TAB_IVA",
                {{M::Aggiungi, "XBOLVIR", 'N', 1}, {M::Aggiungi, "NATNEW", 'C', 4}}},
               &iva))
        return false;
    const std::vector<Passo> secondi = {
        {" Adattamento Tabella di Aggancio in corso ...",
         "TAB_AGG",
         {{M::Aggiungi, "TA_MMCCRA", 'N', 4},
          {M::Aggiungi, "TA_SSSSRA", 'N', 4},
          {M::Aggiungi, "TA_MMCCAUF", 'N', 4},
          {M::Aggiungi, "TA_SSSSAUF", 'N', 4}}},
        {" Adattamento Preventivi Clienti Dettagli in corso ...", "PREVEMOV", {{M::Aggiungi, "NLOTTO", 'C', 10}}},
        {" Adattamento Fatture Altri Dati in corso ...",
         "FATALT",
         {{M::Aggiungi, "RA_TIPO", 'C', 4},
          {M::Aggiungi, "RA_ALQR", 'N', 5, 2},
          {M::Aggiungi, "RA_ALQC", 'N', 5, 2},
          {M::Aggiungi, "RA_CSPA", 'C', 2},
          {M::Aggiungi, "RA_IMPO", 'N', 15, 2},
          {M::Aggiungi, "SC_MATRICO", 'C', 11},
          {M::Aggiungi, "SC_NUMERO", 'C', 8},
          {M::Aggiungi, "SC_DATA", 'D', 8},
          {M::Aggiungi, "NFATFOR", 'C', 20},
          {M::Aggiungi, "DFATFOR", 'D', 8},
          {M::Aggiungi, "IDSDI", 'C', 20}}},
    };
    for (const Passo &p : secondi)
        if (!passo(p))
            return false;
    if (assegni.contains(QStringLiteral("TIPO"))) {
        Stato(QStringLiteral(" Adattamento Assegni in corso ..."));
        if (!Converti_assegni())
            return false;
    }
    const std::vector<Passo> terzi = {
        {" Adattamento Articoli Note in corso ...", "ARTNOTE", {{M::Aggiungi, "NOTE", 'M', 10}}},
        {" Adattamento Sigle Fornitori in corso ...",
         "ARTCASF",
         {{M::Aggiungi, "XWEB", 'N', 1}, {M::Allarga, "ZFORN", 'C', 5}}},
        {" Adattamento Tabella Status Magazzino in corso ...", "TIPOSTMA", {{M::Aggiungi, "TIPO", 'C', 1}}},
    };
    for (const Passo &p : terzi)
        if (!passo(p))
            return false;
    if (iva.contains(QStringLiteral("NATNEW"))) {
        Stato(QStringLiteral(" Adattamento Tabella IVA in corso ..."));
        if (!Converti_nature_iva())
            return false;
    }
    const std::vector<Passo> ultimi = {
        {" Adattamento Clienti Card Magazzino in corso ...",
         "CLICARD",
         {{M::Aggiungi, "CFIDELITY", 'C', 15},
          {M::Aggiungi, "NOME", 'C', 40},
          {M::Aggiungi, "EMAIL", 'C', 60},
          {M::Aggiungi, "TELEFONO", 'C', 30},
          {M::Aggiungi, "DOMICILIO", 'C', 100}}},
        {" Adattamento Officina in corso ...", "OFFICINA", {{M::Aggiungi, "DEPUSCITA", 'N', 2}}},
        {" Adattamento Banco Prodotti in corso ...",
         "BANCOART",
         {{M::Aggiungi, "NPOS", 'N', 2},
          {M::Aggiungi, "QTADEF", 'N', 13, 3},
          {M::Aggiungi, "COLORE", 'C', 6},
          {M::Allarga, "DESCMENU", 'C', 50}}},
    };
    for (const Passo &p : ultimi)
        if (!passo(p))
            return false;
    if (!passo({" Adattamento Articoli Catalogo in corso ...",
                "ARTCATA",
                {{M::Aggiungi, "CODICEBAR", 'C', 20},
                 {M::Aggiungi, "COSTO", 'N', 15, 4},
                 {M::Aggiungi, "CODIMP", 'C', 20}}},
               &catalogo))
        return false;
    if (!catalogo.isEmpty())
        Catalogo_articoli_modificato = true;
    const std::vector<Passo> coda = {
        {" Adattamento Tabella Ricalcolo Listini in corso ...", "TAB_RLI", {{M::Aggiungi, "CODIVA", 'C', 4}}},
        {" Adattamento Articoli Condizioni di Vendita in corso ...",
         "CONDVEND",
         {{M::Aggiungi, "PREZZONEW", 'N', 15, 4}, {M::Aggiungi, "DATAAGG", 'D', 8}}},
        {" Adattamento DDT Movimenti in corso ...", "BOLMOV", {{M::Aggiungi, "PACCO", 'N', 4}}},
        {" Adattamento Tabella di Magazzino in corso ...", "TAB_MAG", {{M::Aggiungi, "N_GARANZIE", 'N', 6}}},
        {" Adattamento Contratti di Comodato in corso ...",
         "COMODATO",
         {{M::Aggiungi, "COSTOBEN", 'N', 15, 2},
          {M::Aggiungi, "COSTOINS", 'N', 15, 2},
          {M::Aggiungi, "DURATA", 'C', 50},
          {M::Aggiungi, "GGORDINI", 'N', 3},
          {M::Aggiungi, "PENALI", 'M', 10},
          {M::Aggiungi, "NOTE", 'M', 10},
          {M::Aggiungi, "CONTRATTO", 'C', 150}}},
        {" Adattamento Tabella Bolli in corso ...",
         "TAB_AGG",
         {{M::Aggiungi, "TA_CODIVAB", 'C', 4},
          {M::Aggiungi, "TA_MCBOLLI", 'N', 4},
          {M::Aggiungi, "TA_SSBOLLI", 'N', 4}}},
        {" Adattamento Tabella di Magazzino Agenti e Contatori in corso ...",
         "TAB_MAG",
         {{M::Aggiungi, "RITENUTA", 'N', 5, 2},
          {M::Aggiungi, "ENASARCO", 'N', 5, 2},
          {M::Aggiungi, "IVAAGENTI", 'C', 4},
          {M::Aggiungi, "N_CAMPAGNA", 'N', 6},
          {M::Aggiungi, "N_TRAS", 'N', 6},
          {M::Aggiungi, "NUM_ULT_DG", 'N', 6},
          {M::Aggiungi, "TIPOMAN", 'C', 1}},
         true},
        {" Adattamento Ricevute Fiscali in corso ...", "RICEVUTE", {{M::Aggiungi, "SCONTOPAG", 'N', 5, 2}}, true},
        {" Adattamento Scadenze in corso ...",
         "SCADENZE",
         {{M::Aggiungi, "CAUSALE", 'C', 50}, {M::Aggiungi, "CAUSALEALT", 'C', 50}},
         true},
        {" Adattamento DDT Movimenti Valuta in corso ...",
         "BOLMOV",
         {{M::Aggiungi, "PREZZOVAL", 'N', 15, 4}, {M::Aggiungi, "IMPORTOVAL", 'N', 15, 2}},
         true},
        {" Adattamento Contratti in corso ...",
         "CONTRATT",
         {{M::Aggiungi, "MODELLO", 'C', 15},
          {M::Aggiungi, "COLORE", 'C', 10},
          {M::Aggiungi, "CILINDRATA", 'N', 4},
          {M::Aggiungi, "ANNO", 'N', 4}},
         true},
        {" Adattamento Tagliandi Commessa in corso ...", "TAGLIAND", {{M::Aggiungi, "COMMESSA", 'N', 7}}, true},
        {" Adattamento Piano dei Conti in corso ...", "PIACON", {{M::Aggiungi, "PC_740E", 'C', 1}}, true},
        {" Adattamento Fornitori Articoli in corso ...", "FORNALT", {{M::Aggiungi, "NOTE", 'C', 50}}, true},
        {" Adattamento Tabella di Magazzino Componenti in corso ...",
         "TAB_MAG",
         {{M::Aggiungi, "LISTINOP", 'N', 2}, {M::Aggiungi, "TIPOCOSTO", 'N', 1}},
         true},
    };
    for (const Passo &p : coda)
        if (!passo(p))
            return false;
    return true;
}

bool Adattamento::NV_CREAINDICI()
{
    Stato(QStringLiteral(" Revisione indici completa in corso ..."));
    bool esito = true;
    if (!Apri_tabella(TABM1, false) || !Apri_tabella(TABM2, false)) {
        Stato(QString());
        return false;
    }
    for (TABM1.GoTop(); !TABM1.Eof(); TABM1.Skip(1)) {
        QCoreApplication::processEvents();
        if (TABM1.GetInteger("KEY_SI") != 1)
            continue;
        const QString nome = TABM1.GetTrimString("NOME").toUpper();
        if (!Trova_riga_catalogo(TABM2, nome)) {
            if (nome != u"ARTCATA" || Catalogo_articoli_modificato)
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file dati selezionato non esiste"));
            continue;
        }
        if (nome == u"ARTCATA" && !Catalogo_articoli_modificato && !Ordine_fornitore_diverso(TABM2))
            continue;
        const QString cartella = Cerca_cartella_file(nome + QStringLiteral(".dbf"));
        if (cartella.isEmpty())
            continue;
        const std::vector<Slot_indice> slot = Slot_usati(TABM2);
        const QString voce = nome.leftJustified(8, QLatin1Char(' ')) + QLatin1Char('|');
        bool tutti = Elenco_tabelle_modificate.contains(voce);

        // Keys stored in the existing index files, by used-slot position.
        QStringList correnti;
        if (!tutti) {
            std::vector<fs::path> ntx;
            for (const Slot_indice &s : slot) {
                if (s.file.isEmpty())
                    continue;
                const auto f = findInFolder(resolvePath(cartella.toStdString()), s.file.toStdString() + ".NTX");
                if (!f) {
                    Elenco_tabelle_modificate += voce;
                    tutti = true;
                    break;
                }
                ntx.push_back(*f);
            }
            if (!tutti) {
                try {
                    Table t;
                    Table::OpenOptions o;
                    o.exclusive = true;
                    t.Open(Esistente(cartella, nome + QStringLiteral(".DBF")), ntx, o);
                    for (int k = 1; k <= t.IndexCount(); ++k) {
                        t.SetOrder(k);
                        correnti << t.IndexKey(k).trimmed().toUpper();
                    }
                    t.Close();
                } catch (const TableError &e) {
                    if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                               TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
                        Mostra_errore_tabella(e);
                    correnti.clear(); // unreadable: every slot is built
                }
            }
        }

        const QString descrizione = TABM1.GetTrimString("DESC_ACHO").toUpper();
        if (!Apri_archivi(true, {&TABELLA}, {nome}, TABM2, false)) {
            esito = false;
            break;
        }
        TABELLA.SetProgress(Avanzamento_su(m_vista->Gauge()));
        const int totale = int(slot.size());
        for (int i = 0; i < totale; ++i) {
            const Slot_indice &s = slot[size_t(i)];
            Exp(QStringLiteral(" ") + descrizione + QStringLiteral(" - Indice n° ") + QString::number(s.n) +
                QStringLiteral(" di ") + QString::number(totale) + QStringLiteral(" "));
            Indice(s.descrizione);
            const bool manca = !findInFolder(resolvePath(cartella.toStdString()), s.file.toStdString() + ".NTX");
            const bool diversa = i >= correnti.size() || correnti.at(i) != s.chiave.trimmed().toUpper();
            if (!tutti && !manca && !diversa)
                continue;
            try {
                Costruisci_indice(TABELLA, s);
            } catch (const TableError &e) {
                if (!e.is({TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                           TableError::Kind::Corrupt, TableError::Kind::BadExpression}))
                    Mostra_errore_tabella(e);
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIndice non creato"));
                esito = false;
                break;
            }
        }
        Exp(QString());
        Indice(QString());
        Gauge(0);
        TABELLA.SetProgress({});
        TABELLA.Close();
    }
    TABM1.Close();
    TABM2.Close();
    Stato(QString());
    return esito;
}

bool Adattamento::Adatta()
{
    Fallito = true;
    Indice(QString());
    if (Passi_revisione()) {
        Fallito = false;
        if (!NV_CREAINDICI())
            Messaggio_info(
                QStringLiteral("ATTENZIONE !\n\nNon è stato possibile effettuare la revisione completa degli indici.\n"
                               "E' OBBLIGATORIO effettuare la revisione indici manualmente dal menu Servizi,\n"
                               "prima di utilizzare i dati.\nContattare l'assistenza per eventuali problemi"));
    }
    Stato(QString());
    TABELLA.Close();
    TABMOD.Close();
    m_vista->Pannello_ditta(QString());
    Exp(QString());
    Indice(QString());
    Gauge(0);
    Elimina(P(Sessione_corrente().Area_comune_2, QStringLiteral("__STRUCT.DBF")));
    if (Fallito) {
        Messaggio_info(
            QStringLiteral("ATTENZIONE !\n\nNon è stato possibile effettuare l'adattamento alla revisione.\n"
                           "Finchè non viene effettuata l'operazione non è possibile accedere ai\n"
                           "dati della ditta selezionata.\n\nContattare l'assistenza per eventuali problemi"));
        return false;
    }
    Scrivi_revisione_area(Sessione_corrente().Area_1, Revisione_corrente());
    Sessione_corrente().Revisione_archivi = Revisione_corrente();
    return true;
}

} // namespace vorn
