#include "admin/catalogo_indici.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>

#include <string>

namespace vorn {

std::vector<Slot_indice> Slot_usati(const Table &tabm2)
{
    std::vector<Slot_indice> slot;
    for (int n = 1; n <= 14; ++n) {
        const std::string k = std::to_string(n);
        if (tabm2.FieldNum("EXP_K" + k) == 0)
            break;
        const QString chiave = tabm2.GetTrimString("EXP_K" + k);
        if (chiave.isEmpty())
            continue;
        slot.push_back({n, chiave, tabm2.GetTrimString("NOME_K" + k), tabm2.GetTrimString("K_" + k)});
    }
    return slot;
}

bool Trova_riga_catalogo(Table &tabm2, const QString &nome)
{
    const QString cercato = nome.trimmed().toUpper();
    for (tabm2.GoTop(); !tabm2.Eof(); tabm2.Skip(1))
        if (tabm2.GetTrimString("NOME_FILE").toUpper() == cercato)
            return true;
    return false;
}

QString Descrizione_tabella(Table &tabm1, const QString &nome)
{
    const QString cercato = nome.trimmed().toUpper();
    for (tabm1.GoTop(); !tabm1.Eof(); tabm1.Skip(1))
        if (tabm1.GetTrimString("NOME").toUpper() == cercato)
            return tabm1.GetTrimString("DESC_ACHO");
    return nome;
}

bool Aggiorna_catalogo(Tabella &tabm1, Tabella &tabm2)
{
    bool ok = Apri_tabella(tabm1, true) && Apri_tabella(tabm2, true);
    if (ok) {
        const std::string programma = Sessione_corrente().Cartella_programma.toStdString();
        try {
            tabm1.Zap();
            tabm1.AppendFrom(resolvePath(programma + "/TABM1W.DBF"));
            tabm2.Zap();
            tabm2.AppendFrom(resolvePath(programma + "/TABM2W.DBF"));
        } catch (const TableError &e) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
            ok = false;
        }
    }
    tabm1.Close();
    tabm2.Close();
    return ok;
}

void Costruisci_indice(Table &t, const Slot_indice &slot)
{
    const std::filesystem::path cartella = t.FilePath().parent_path();
    const std::string file = slot.file.toStdString() + ".NTX";
    // An existing file of another case is the one replaced.
    const auto esistente = findInFolder(cartella, file);
    t.Index(esistente ? *esistente : cartella / file, slot.chiave);
}

std::function<bool(int)> Avanzamento_su(QProgressBar *gauge)
{
    QPointer<QProgressBar> g(gauge);
    return [g](int percento) {
        if (g && g->value() != percento)
            g->setValue(percento);
        QCoreApplication::processEvents();
        return true;
    };
}

} // namespace vorn
