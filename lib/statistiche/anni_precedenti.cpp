/*
 * Finds where the tables of each requested year lie and lets callers query or open them. Carica
 * resolves the years and has to run before Unione, which joins one SQL branch per year found.
 * Years without a folder and tables without a file are kept in separate lists, so a caller can
 * tell the two cases apart.
 */
#include "lib/statistiche/anni_precedenti.h"

#include "lib/archivi/archivi.h"

#include <QDir>

#include <memory>

namespace vorn {

QString Percorso_tabella_sql(const QString &cartella, const QString &nome)
{
    // A bracket inside the folder would break the bracketed SQL name, so the answer is an empty
    // path, as for a table without a folder.
    if (cartella.isEmpty() || cartella.contains(QLatin1Char(']')) || cartella.contains(QLatin1Char('[')))
        return {};
    return QLatin1Char('[') + QDir::cleanPath(cartella) + QLatin1Char('/') + nome.toUpper() + QLatin1Char(']');
}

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

    std::unique_ptr<Tabella> areedit;
    bool areedit_provata = false;
    // AREEDIT is opened at the first earlier year and tried once; a failure is remembered, so
    // later years do not repeat it. Asking for the current year alone never touches it.
    auto apri_areedit = [&]() -> Tabella * {
        if (!areedit_provata) {
            areedit_provata = true;
            if (Cerca_cartella_file(QStringLiteral("AREEDIT.DBF")).isEmpty() ||
                !Crea_tabella_dinamica(areedit, QStringLiteral("AREEDIT"))) {
                areedit.reset();
            } else {
                Tabella catalogo(QStringLiteral("TABM2"));
                if (!Apri_archivi(false, {areedit.get()}, {}, catalogo, true))
                    areedit.reset();
                catalogo.Close();
            }
            m_areedit_mancante = !areedit;
        }
        return areedit.get();
    };

    QList<int> visti;
    for (int anno : r.anni) {
        if (anno <= 0 || visti.contains(anno))
            continue;
        visti << anno;
        Anno_area a;
        a.anno = anno;
        a.corrente = anno == r.anno;
        if (!a.corrente) {
            Tabella *t = apri_areedit();
            if (t)
                Area_anno(anno, a.cartella, t, false);
            // The year is dropped whole, and its tables are not listed as missing as well.
            if (a.cartella.isEmpty()) {
                m_esclusi << anno;
                continue;
            }
        }
        for (const QString &nome : r.tabelle) {
            const QString file = nome.toUpper() + QStringLiteral(".DBF");
            const QString dove = a.corrente ? Cerca_cartella_file(file) : Cerca_file_percorso(file, a.cartella);
            // A missing table does not exclude its year. For the current year "X" stands in place
            // of the folder.
            if (dove.isEmpty())
                m_mancanti.push_back({anno, nome.toUpper(), a.corrente ? QStringLiteral("X") : a.cartella});
            else
                a.file.insert(nome.toUpper(), dove);
        }
        m_anni.push_back(std::move(a));
    }
    if (areedit)
        areedit->Close();
}

QStringList Anni_precedenti::Unione(const std::function<QStringList(const Anno_area &)> &ramo) const
{
    QStringList righe;
    for (const Anno_area &a : m_anni) {
        const QStringList r = ramo(a);
        // Skipping empty branches first keeps UNION ALL strictly between two real ones.
        if (r.isEmpty())
            continue;
        if (!righe.isEmpty())
            righe << QStringLiteral("UNION ALL ");
        righe << r;
    }
    return righe;
}

bool Apri_tabella_anno(Tabella &tabella, const Anno_area &anno, const QString &nome, bool con_indici)
{
    // The current year goes on without this check, with an empty folder passed to Apri_archivi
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

} // namespace vorn
