#!/usr/bin/env python3
"""Hostile load against a running lumetra_varredura, for scripts/medir: each kind of abuse in
turn, with the service's peak resident memory meanwhile (from /proc) and the time of a
well-behaved request made while it lasts.

    carga_hostil.py PID PORT KEY
"""
import resource
import socket
import sys
import threading
import time

# A thousand sockets of its own.
_, maximo = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(4096, maximo), maximo))

pid, porta, chave = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3].encode()
CAMINHO = b"/api_app/api_sinais.php"
BOM = b"GET " + CAMINHO + b" HTTP/1.1\r\nHost: x\r\nX-API-KEY: " + chave + b"\r\n\r\n"


def residente_kib():
    with open(f"/proc/{pid}/status") as f:
        for linha in f:
            if linha.startswith("VmRSS:"):
                return int(linha.split()[1])
    return 0


def pedido_bom():
    """Milliseconds of one GET on a new connection, its whole answer read."""
    inicio = time.perf_counter()
    with socket.create_connection(("127.0.0.1", porta), timeout=30) as s:
        s.sendall(BOM)
        dados = b""
        while b"\r\n\r\n" not in dados:
            dados += s.recv(65536)
        cabeca, _, corpo = dados.partition(b"\r\n\r\n")
        tamanho = int(cabeca.split(b"Content-Length: ")[1].split(b"\r\n")[0])
        while len(corpo) < tamanho:
            corpo += s.recv(65536)
    return (time.perf_counter() - inicio) * 1000


def conectar(n):
    soquetes = []
    for _ in range(n):
        try:
            soquetes.append(socket.create_connection(("127.0.0.1", porta), timeout=5))
        except OSError:
            pass
    return soquetes


def empurrar(cabeca, pedaco, total, parar):
    """Sends the head, then `pedaco` until `total` bytes or the connection ends."""
    try:
        with socket.create_connection(("127.0.0.1", porta), timeout=5) as s:
            s.sendall(cabeca)
            enviados = 0
            while enviados < total and not parar.is_set():
                s.sendall(pedaco)
                enviados += len(pedaco)
    except OSError:
        pass


# Each kind of abuse gives the threads that carry it on until `parar` is set.
def com_corpo(cabeca, pedaco, total, clientes):
    def carga(parar):
        return [threading.Thread(target=empurrar, args=(cabeca, pedaco, total, parar))
                for _ in range(clientes)]
    return carga


def segurar(soquetes, parar, gotejar):
    while not parar.wait(0.3):
        for s in soquetes if gotejar else []:
            try:
                s.sendall(b"X")
            except OSError:
                pass
    for s in soquetes:
        s.close()


def lentos(parar):
    soquetes = conectar(400)
    for s in soquetes:
        s.sendall(b"GET " + CAMINHO + b" HTTP/1.1\r\n")
    return [threading.Thread(target=segurar, args=(soquetes, parar, True))]


def ociosos(parar):
    return [threading.Thread(target=segurar, args=(conectar(1000), parar, False))]


def lentos_acima_do_limite(parar):
    """More trickling clients than the service's cap of 1024: the oldest give way."""
    soquetes = conectar(1100)
    for s in soquetes:
        try:
            s.sendall(b"GET " + CAMINHO + b" HTTP/1.1\r\n")
        except OSError:
            pass
    return [threading.Thread(target=segurar, args=(soquetes, parar, True))]


def sem_ler(parar):
    """1024 clients that pipeline requests and never read an answer."""
    soquetes = conectar(1024)
    for s in soquetes:
        s.setblocking(False)
        try:
            s.send(BOM * 2000)
        except OSError:
            pass
    return [threading.Thread(target=segurar, args=(soquetes, parar, False))]


GB = 1 << 30
MIB = 1 << 20
ABUSOS = [
    ("two 1 GB bodies to /upload",
     com_corpo(b"POST /upload HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n",
               b"a" * 65536, 200 * MIB, 2)),
    ("1 GB body on the scan path, with the key",
     com_corpo(b"POST " + CAMINHO + b" HTTP/1.1\r\nHost: x\r\nX-API-KEY: " + chave +
               b"\r\nContent-Length: 1073741824\r\n\r\n", b"a" * 65536, 200 * MIB, 1)),
    ("endless chunked body",
     com_corpo(b"POST /upload HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
               b"10000\r\n" + b"b" * 65536 + b"\r\n", 1 << 62, 1)),
    ("400 slow clients", lentos),
    ("1000 idle sockets", ociosos),
    ("1100 slow clients, over the cap", lentos_acima_do_limite),
    ("1024 clients pipelining, never reading", sem_ler),
]

print(f"{'at rest':42s} resident {residente_kib() / 1024:5.1f} MiB  "
      f"well-behaved answer {pedido_bom():6.1f} ms")
for nome, carga in ABUSOS:
    parar = threading.Event()
    fios = carga(parar)
    for f in fios:
        f.start()
    pico = 0
    fim = time.time() + 3
    while time.time() < fim:
        pico = max(pico, residente_kib())
        time.sleep(0.05)
    tempos = [pedido_bom() for _ in range(5)]
    pico = max(pico, residente_kib())
    parar.set()
    for f in fios:
        f.join(timeout=30)
    print(f"{nome:42s} resident {pico / 1024:5.1f} MiB  "
          f"well-behaved answer {sorted(tempos)[2]:6.1f} ms (median of 5)")
