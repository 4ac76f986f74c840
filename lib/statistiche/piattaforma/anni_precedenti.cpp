/*
 * Resolves a list of years into folders and table locations, and opens or checks single year
 * areas. Carica fills the lists that the accessors and Unione then read, so it has to run first; a
 * second call starts from empty lists. Problems met on the way are collected, not shown.
 */
#include "lib/statistiche/piattaforma/anni_precedenti.h"

#include "lib/archivi/archivi.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

#include <optional>

namespace vorn {

QString Anno_area::Sql(const QString &tabella) const
{
    return Percorso_tabella_sql(Cartella_tabella(tabella), tabella);
}

void Anni_precedenti::Carica(const Richiesta_anni &r)
{
    m_anni.clear();
    m_esclusi.clear();
    m_mancanti.clear();
    m_areedit_mancante = false;

    // AREEDIT is read once, and only when a year other than the current one
    // is asked for.
    std::optional<Aree_ditta> aree;
    QList<int> visti;
    for (int anno : r.anni) {
        // Zero, negative and repeated years are dropped here: 2024, 2023, 2023, 0 leaves 2024 and
        // 2023, in that order.
        if (anno <= 0 || visti.contains(anno))
            continue;
        visti << anno;
        Anno_area a;
        a.anno = anno;
        a.corrente = anno == r.anno;
        if (!a.corrente) {
            if (!aree) {
                aree = Leggi_aree_ditta();
                m_areedit_mancante = aree->mancante;
            }
            a.cartella = aree->Cartella(anno);
            if (a.cartella.isEmpty()) {
                // The year gets no entry in m_anni, so its tables are not reported as missing as
                // well.
                m_esclusi << anno;
                continue;
            }
        }
        for (const QString &nome : r.tabelle) {
            const QString file = nome.toUpper() + QStringLiteral(".DBF");
            // An earlier year's table no higher than Area_dati: a copy above
            // it is no year's of this company, and would be read as if it were.
            const QString dove = a.corrente ? Cerca_cartella_file(file) : Cartella_tabella_anno(file, a.cartella);
            if (dove.isEmpty())
                m_mancanti.push_back({anno, nome.toUpper(), a.corrente ? QStringLiteral("X") : a.cartella});
            else
                a.file.insert(nome.toUpper(), dove);
        }
        // A year lacking some tables, or all of them, is still kept; the caller asks Ha before
        // using one.
        m_anni.push_back(std::move(a));
    }
}

QStringList Anni_precedenti::Unione(const std::function<QStringList(const Anno_area &)> &ramo) const
{
    std::vector<QStringList> rami;
    for (const Anno_area &a : m_anni)
        rami.push_back(ramo(a));
    return Unione_rami(rami);
}

void Messaggi_anni_esclusi(const QList<int> &anni, Tabella *areedit)
{
    // Called for its message; the folder it finds is dropped.
    for (int anno : anni) {
        QString cartella;
        Area_anno(anno, cartella, areedit, true);
    }
}

bool Apri_tabella_anno(Tabella &tabella, const Anno_area &anno, const QString &nome, bool con_indici)
{
    // The current year is not checked against its table list: it is opened with an empty folder
    // below.
    if (!anno.corrente && !anno.Ha(nome))
        return false;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_tabella(catalogo, false))
        return false;
    tabella.Imposta_nome(nome.toUpper());
    const bool ok = Apri_archivi(false, {&tabella}, {nome.toUpper()}, catalogo, con_indici,
                                 anno.corrente ? QString() : anno.Cartella_tabella(nome));
    catalogo.Close();
    return ok;
}

bool Area_della_ditta(const QString &cartella, const QString &partita_iva)
{
    // Canonical paths make two spellings of a folder equal; a folder that does not exist gives an
    // empty path and ends the test.
    const QString voluta = QFileInfo(cartella).canonicalFilePath();
    if (voluta.isEmpty())
        return false;
    for (const Anno_ditta &a : Leggi_aree_ditta().righe)
        if (!a.cartella.isEmpty() && QFileInfo(a.cartella).canonicalFilePath() == voluta)
            return true;
    const QString iva = partita_iva.trimmed();
    const QString file = Cerca_file_percorso(QStringLiteral("DITTA.DBF"), cartella);
    if (iva.isEmpty() || file.isEmpty())
        return false;
    try {
        Tabella ditta(QStringLiteral("DITTA"));
        ditta.Open(std::filesystem::path((file + QStringLiteral("/DITTA.DBF")).toStdString()));
        ditta.GoTop();
        // Only the first record is compared, and a table that cannot be opened or read counts as
        // no match.
        return !ditta.Eof() && ditta.GetTrimString("DI_PARTITA") == iva;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace vorn
