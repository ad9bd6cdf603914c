package NowPlayingAdapter::Mpris;

# The MPRIS players on the session bus. Every call, to a player or to the bus, is asynchronous with
# a short time-out: a player that never answers holds up no other, and one that timed out is left
# alone for a while. Players come and go through the bus's NameOwnerChanged signals. Signals are
# taken only from a player's current owner (one match rule per player); a player that floods the bus
# is muted (its rule removed) and polled once a second until it calms down, so its signals never
# pile up here. A timer runs only while a player is muted or hung: otherwise the process sleeps.

use strict;
use warnings;

use Net::DBus ();
use Net::DBus::Binding::Bus;
use Net::DBus::Binding::Message;
use Net::DBus::Binding::Message::MethodCall;
use Net::DBus::Reactor;
use Scalar::Util ();
use Time::HiRes ();

use constant PREFIX     => 'org.mpris.MediaPlayer2.';
use constant PATH       => '/org/mpris/MediaPlayer2';
use constant ROOT       => 'org.mpris.MediaPlayer2';
use constant PLAYER     => 'org.mpris.MediaPlayer2.Player';
use constant PROPERTIES => 'org.freedesktop.DBus.Properties';
use constant DBUS       => 'org.freedesktop.DBus';
use constant DBUS_PATH  => '/org/freedesktop/DBus';
# A proxy that mirrors another player: reading it would show that player twice.
use constant PROXY      => 'org.mpris.MediaPlayer2.playerctld';
use constant NO_REPLY   => 'org.freedesktop.DBus.Error.NoReply';
# A player that takes longer to answer is taken as hung, and left alone for HUNG_MS (or until it
# sends a signal). A player just started on a loaded machine can take over a second.
use constant CALL_MS    => 3000;
use constant HUNG_MS    => 30_000;
# More signals than this in one second mute a player for MUTE_MS; it is read every TICK_MS meanwhile.
use constant FLOOD_SIGNALS => 100;
use constant MUTE_MS    => 10_000;
use constant TICK_MS    => 1000;
# Net::DBus 1.2.0 hands over the reply of an asynchronous call with one reference too many: every
# answer would stay in memory for good (about a kilobyte a read) unless that reference is given back.
use constant REPLY_HAS_EXTRA_REFERENCE => ($Net::DBus::VERSION // '') eq '1.2.0';

sub now_micros { return int(Time::HiRes::time() * 1e6) }
sub now_ms     { return int(Time::HiRes::time() * 1e3) }

sub is_player {
    my ($name) = @_;
    return defined $name && !ref $name && index($name, PREFIX) == 0 && $name ne PROXY;
}

sub new {
    my ($class) = @_;
    my $bus = Net::DBus::Binding::Bus->new(type => &Net::DBus::Binding::Bus::SESSION);
    my $self = bless {
        bus => $bus, reactor => Net::DBus::Reactor->new, players => {}, owners => {}, calls => {},
        listed => 0, on_change => sub {}, on_seek => sub {}, on_settled => undef,
    }, $class;
    $self->{reactor}->manage($bus);
    my $weak = $self;
    Scalar::Util::weaken($weak);
    $bus->add_filter(sub { return $weak ? $weak->_message($_[1]) : 0 });
    return $self;
}

sub reactor { return $_[0]{reactor} }

# Follows the players: on_change($name, $player) after every read ($player undef when the player
# went away or does not answer), on_seek($name, $player) after a Seeked signal, and on_settled()
# once, when every player there at the start has answered or timed out. A player is
# { status, metadata, rate, position, read_at, entry }.
sub watch {
    my ($self, %callbacks) = @_;
    $self->{on_change}  = $callbacks{on_change}  if $callbacks{on_change};
    $self->{on_seek}    = $callbacks{on_seek}    if $callbacks{on_seek};
    $self->{on_settled} = $callbacks{on_settled} if $callbacks{on_settled};
    $self->_bus_call(AddMatch => "type='signal',sender='" . DBUS . "',interface='" . DBUS
        . "',member='NameOwnerChanged',arg0namespace='" . ROOT . "'");
    $self->_call(DBUS, DBUS_PATH, DBUS, 'ListNames', [], sub {
        my ($ok, $names) = @_;
        my @players = $ok && ref $names->[0] eq 'ARRAY' ? grep { is_player($_) } @{ $names->[0] } : ();
        $self->{listing} = scalar @players;
        $self->_listed unless @players;
        for my $name (@players) {
            $self->_call(DBUS, DBUS_PATH, DBUS, 'GetNameOwner', [$name], sub {
                my ($found, $owner) = @_;
                $self->_appear($name, $owner->[0]) if $found && defined $owner->[0];
                $self->_listed unless --$self->{listing};
            });
        }
    });
}

# From now on, muted players are polled and their mutes ended, and hung ones are read again, each
# when due (a one-shot run leaves them be).
sub keep_watching {
    my ($self) = @_;
    $self->{keep} = 1;
    $self->_arm;
}

# "Play" or "Pause" to a player; done(1) when it accepted, done(0) otherwise.
sub command {
    my ($self, $name, $method, $done) = @_;
    my $player = $self->{players}{$name} or return $done->(0);
    $self->_call($player->{owner}, PATH, PLAYER, $method, [], sub { $done->($_[0] ? 1 : 0) });
}

sub _listed {
    my ($self) = @_;
    $self->{listed} = 1;
    $self->_maybe_settled;
}

sub _maybe_settled {
    my ($self) = @_;
    return unless $self->{listed} && $self->{on_settled};
    return if grep { !$_->{answered} } values %{ $self->{players} };
    my $settled = delete $self->{on_settled};
    $settled->();
}

sub _appear {
    my ($self, $name, $owner) = @_;
    my $player = $self->{players}{$name};
    return if $player && $player->{owner} eq $owner;
    $self->_vanish($name) if $player;
    $player = $self->{players}{$name} = {
        name => $name, owner => $owner, window => 0, count => 0, hung_until => 0, muted_until => 0,
    };
    $self->{owners}{$owner}{$name} = 1;
    $self->_follow($player);
    $self->_read($player);
}

sub _vanish {
    my ($self, $name) = @_;
    my $player = delete $self->{players}{$name} or return;
    $self->_unfollow($player);
    delete $self->{owners}{ $player->{owner} }{$name};
    delete $self->{owners}{ $player->{owner} } unless %{ $self->{owners}{ $player->{owner} } };
    $self->{on_change}->($name, undef);
    $self->_arm;
    $self->_maybe_settled;
}

sub _rule { return "type='signal',sender='$_[0]{owner}',path='" . PATH . "'" }

sub _follow {
    my ($self, $player) = @_;
    return if $player->{followed};
    $player->{followed} = 1;
    $self->_bus_call(AddMatch => _rule($player));
}

sub _unfollow {
    my ($self, $player) = @_;
    return unless $player->{followed};
    $player->{followed} = 0;
    $self->_bus_call(RemoveMatch => _rule($player));
}

# One read at a time per player: a change while one is under way asks for one more after it.
sub _read {
    my ($self, $player) = @_;
    if ($player->{reading}) {
        $player->{again} = 1;
        return;
    }
    return if now_ms() < $player->{hung_until};
    $player->{reading} = 1;
    my $name = $player->{name};
    my $waiting = exists $player->{entry} ? 1 : 2;
    my %got;
    my $finish = sub {
        return if --$waiting;
        my $current = $self->{players}{$name};
        return unless $current && $current == $player;
        $player->{reading} = 0;
        $player->{answered} = 1;
        $player->{entry} = $got{entry} if exists $got{entry};
        # A signal that came meanwhile shows the player alive: it is read again at once.
        if ($got{hung} && !$player->{again}) {
            $player->{hung_until} = now_ms() + HUNG_MS;
            $player->{again} = 0;
            $self->_arm;
        } else {
            # It answered, if only with an error: no longer hung.
            $player->{hung_until} = 0;
        }
        $player->{state} = $got{player} ? {
            status   => $got{player}{PlaybackStatus},
            metadata => $got{player}{Metadata},
            rate     => $got{player}{Rate},
            position => $got{player}{Position},
            read_at  => now_micros(),
            entry    => $player->{entry},
        } : undef;
        $self->{on_change}->($name, $player->{state});
        $self->_read($player) if delete $player->{again};
        $self->_maybe_settled;
    };
    $self->_call($player->{owner}, PATH, PROPERTIES, 'GetAll', [PLAYER], sub {
        my ($ok, $answer, $error) = @_;
        $got{player} = $answer->[0] if $ok && ref $answer->[0] eq 'HASH';
        $got{hung} = 1 if !$ok && $error eq NO_REPLY;
        $finish->();
    });
    return unless $waiting == 2;
    $self->_call($player->{owner}, PATH, PROPERTIES, 'GetAll', [ROOT], sub {
        my ($ok, $answer) = @_;
        $got{entry} = $ok && ref $answer->[0] eq 'HASH' ? $answer->[0]{DesktopEntry} : undef;
        $finish->();
    });
}

sub _message {
    my ($self, $message) = @_;
    return 0 unless $message->get_type == &Net::DBus::Binding::Message::MESSAGE_TYPE_SIGNAL;
    my $sender = $message->get_sender // return 0;
    if ($sender eq DBUS) {
        return 0 unless ($message->get_member // '') eq 'NameOwnerChanged';
        my ($name, $old, $new) = $message->get_args_list;
        return 1 unless is_player($name);
        if (defined $new && length $new) {
            $self->_appear($name, $new);
        } else {
            $self->_vanish($name);
        }
        return 1;
    }
    my $names = $self->{owners}{$sender} or return 0;
    return 1 unless ($message->get_path // '') eq PATH;
    my $member = $message->get_member // '';
    for my $name (keys %$names) {
        my $player = $self->{players}{$name} or next;
        next if $self->_flooding($player);
        if ($member eq 'PropertiesChanged') {
            # MPRIS does not announce position changes: every change re-reads the player, Position
            # included. A player that speaks is no longer taken as hung.
            my $interface = $message->iterator->get;
            next unless defined $interface && $interface eq PLAYER;
            $player->{hung_until} = 0 unless $player->{reading};
            $self->_read($player);
        } elsif ($member eq 'Seeked' && ($message->get_interface // '') eq PLAYER && $player->{state}) {
            $player->{state}{position} = $message->iterator->get;
            $player->{state}{read_at} = now_micros();
            $self->{on_seek}->($name, $player->{state});
        }
    }
    return 1;
}

# Counts the player's signals in the current second; past the limit it is muted.
sub _flooding {
    my ($self, $player) = @_;
    return 1 if $player->{muted_until};
    my $now = now_ms();
    if ($now - $player->{window} >= 1000) {
        $player->{window} = $now;
        $player->{count} = 0;
    }
    return 0 if ++$player->{count} <= FLOOD_SIGNALS;
    $player->{muted_until} = $now + MUTE_MS;
    $player->{poll_at} = $now + TICK_MS;
    $self->_unfollow($player);
    $self->_arm;
    return 1;
}

# The time until the next work due, in ms (a muted player's next poll, which also ends its mute; a
# hung player's next read), or undef when none is due.
sub _due_in {
    my ($self) = @_;
    my $now = now_ms();
    my $due;
    for my $player (values %{ $self->{players} }) {
        my $at = $player->{muted_until} ? $player->{poll_at} - $now
            : !$player->{state} && $player->{hung_until} && !$player->{reading} ? $player->{hung_until} - $now
            : next;
        $due = $at if !defined $due || $at < $due;
    }
    return defined $due && $due < 0 ? 0 : $due;
}

# One timer, set again for the work due next after each change, and none when nothing is due.
sub _arm {
    my ($self) = @_;
    return unless $self->{keep};
    my $reactor = $self->{reactor};
    $reactor->remove_timeout(delete $self->{timer}) if defined $self->{timer};
    my $due = $self->_due_in // return;
    $self->{timer} = $reactor->add_timeout($due, sub {
        $reactor->remove_timeout(delete $self->{timer}) if defined $self->{timer};
        $self->_tick;
        $self->_arm;
    });
}

sub _tick {
    my ($self) = @_;
    my $now = now_ms();
    for my $player (values %{ $self->{players} }) {
        if ($player->{muted_until}) {
            next if $now < $player->{poll_at};
            $player->{poll_at} = $now + TICK_MS;
            if ($now >= $player->{muted_until}) {
                $player->{muted_until} = 0;
                $player->{count} = 0;
                $self->_follow($player);
            }
            $self->_read($player);
        } elsif (!$player->{state} && $player->{hung_until} && $now >= $player->{hung_until}) {
            $self->_read($player);
        }
    }
}

# A call to the bus itself whose answer does not matter (AddMatch, RemoveMatch).
sub _bus_call {
    my ($self, $method, @args) = @_;
    my $call = Net::DBus::Binding::Message::MethodCall->new(
        service_name => DBUS, object_path => DBUS_PATH, interface => DBUS, method_name => $method);
    $call->append_args_list(@args);
    $call->set_no_reply(1);
    $self->{bus}->send($call);
}

# done($ok, [arguments], $error_name), on a later turn of the loop, within CALL_MS.
sub _call {
    my ($self, $destination, $path, $interface, $method, $args, $done) = @_;
    my $call = Net::DBus::Binding::Message::MethodCall->new(
        service_name => $destination, object_path => $path, interface => $interface, method_name => $method);
    $call->append_args_list(@$args) if @$args;
    my $pending = $self->{bus}->send_with_reply($call, CALL_MS);
    # Kept until answered; the notification lets go of it, breaking the cycle through the closure.
    my $key = "$pending";
    $self->{calls}{$key} = $pending;
    my $weak = $self;
    Scalar::Util::weaken($weak);
    $pending->set_notify(sub {
        return unless $weak;
        my $held = delete $weak->{calls}{$key} or return;
        my $reply = eval { $held->get_reply };
        # A second owner of the same message: when the reply goes, it takes the extra reference along.
        $reply->{extra_reference} = bless \(my $pointer = ${ $reply->{message} }), ref $reply->{message}
            if $reply && REPLY_HAS_EXTRA_REFERENCE;
        if ($reply && $reply->get_type == &Net::DBus::Binding::Message::MESSAGE_TYPE_METHOD_RETURN) {
            my @answer = eval { $reply->get_args_list };
            return $done->(1, \@answer, undef);
        }
        my $error = $reply && $reply->can('get_error_name') ? $reply->get_error_name : NO_REPLY;
        $done->(0, [], $error // NO_REPLY);
    });
}

1;
