#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <memory>

namespace vorn {

int Anno_minimo(int anno_lavoro)
{
    std::unique_ptr<Tabella> areedit, catalogo;
    Crea_tabella_dinamica(areedit, QStringLiteral("AREEDIT"));
    Crea_tabella_dinamica(catalogo, QStringLiteral("TABM2"));
    if (Cerca_cartella_file(QStringLiteral("AREEDIT.DBF")).isEmpty() ||
        !Apri_archivi(false, {areedit.get()}, {}, *catalogo, false))
        return anno_lavoro;
    int minimo = anno_lavoro;
    try {
        for (areedit->GoTop(); !areedit->Eof(); areedit->Skip(1)) {
            const int a = areedit->GetInteger("ANNO");
            if (a > 0 && a < minimo)
                minimo = a;
        }
    } catch (const TableError &) {
        return anno_lavoro;
    }
    return minimo;
}

QStringList Anni_lista(int anno_lavoro, int minimo)
{
    QStringList anni;
    for (int a = anno_lavoro; a >= minimo; --a)
        anni << QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0'));
    return anni;
}

QString Testo_area_non_inizializzata(int anno)
{
    const QString y = QString::number(anno);
    return QStringLiteral("ATTENZIONE !\n\nANNO selezionato : ") + y +
           QStringLiteral("\n\nNella tabella \"Ditta Aree\" non è stata inizializzata l'area dell'esercizio ") + y +
           QStringLiteral(".\n\nAnno non selezionato.");
}

QString Testo_area_errata(int anno, const QString &cartella, const QString &oggetto)
{
    const QString y = QString::number(anno);
    return QStringLiteral("ATTENZIONE !\n\nANNO selezionato : ") + y + QStringLiteral("\nAREA corrispondente : ") +
           cartella +
           QStringLiteral("\n\nArea corrispondente errata !\n\nPossibili cause : \n\n- area inesistente.\n"
                          "- nell'area non sono presenti tutte le tabelle necessarie\nper il controllo dei ") +
           oggetto + QStringLiteral(" del ") + y +
           QStringLiteral(".\n\nVerificare nella tabella \"Ditta Aree\" l'area corrispondente all'anno ") + y +
           QStringLiteral(".\n\nAnno non selezionato.");
}

QString Cartella_anno_lista(int anno, const QStringList &file, const QString &oggetto, bool messaggi)
{
    const Sessione &s = Sessione_corrente();
    if (anno == s.Anno_lavoro)
        return s.Area_1;
    return Controlla_area_anno(anno, file, oggetto, messaggi);
}

QString Controlla_area_anno(int anno, const QStringList &file, const QString &oggetto, bool messaggi)
{
    QString cartella;
    Area_anno(anno, cartella, nullptr, false);
    if (cartella.isEmpty()) {
        if (messaggi)
            Mostra_messaggio(Testo_area_non_inizializzata(anno));
        return {};
    }
    for (const QString &f : file)
        if (Cerca_file_percorso(f, cartella).isEmpty()) {
            if (messaggi)
                Mostra_messaggio(Testo_area_errata(anno, cartella, oggetto));
            return {};
        }
    return cartella;
}

bool Apri_tabelle_anno(const QString &cartella, const std::vector<Tabella *> &tabelle)
{
    for (Tabella *t : tabelle)
        t->Close();
    Tabella catalogo(QStringLiteral("TABM2"));
    if (cartella.isEmpty() || Apri_archivi(false, tabelle, {}, catalogo, true, cartella))
        return !cartella.isEmpty();
    for (Tabella *t : tabelle)
        t->Close();
    return false;
}

} // namespace vorn
